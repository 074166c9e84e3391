-- The hostile-script test's first level: the scene effects at the smallest render size, then the test's level.
local asked = false
function Start()
  Send('LoadShaders')
  Send('ChangeResolution', '640x360')
end
function Update()
  if asked then return end
  asked = true
  SetData('NextLevel', 'Hostile')
end
function End() end
