-- The long-session test's first level: the scene effects at the smallest render size, then the session's level.
local asked = false
function Start()
  Send('LoadShaders')
  Send('ChangeResolution', '640x360')
end
function Update()
  if asked then return end
  asked = true
  SetData('NextLevel', 'Session')
end
function End() end
