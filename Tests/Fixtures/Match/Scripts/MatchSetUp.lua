-- Match scenario: players 0 and 1 take part, the others stay out; the Courtyard follows at once.
local asked = false
function Start() end
function Update()
  if asked then return end
  asked = true
  SetData('GlobalVariables.ActivePlayer2', 0)
  SetData('GlobalVariables.ActivePlayer3', 0)
  SetData('NextLevel', 'Garden/Courtyard')
end
function End() end
