-- Scenario: the splash level asks for the arena on its third frame.
local frames = 0
function Start()
  print('Splash Start')
  -- The smallest render size: every frame after this one draws a quarter of the pixels.
  Send('ChangeResolution', '640x360')
end
function Update()
  frames = frames + 1
  if frames == 3 then
    print('Splash asks for the arena')
    SetData('NextLevel', 'Arena')
  end
end
function End() print('Splash End') end
