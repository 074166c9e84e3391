-- Menu scenario: the splash level moves on to the title screen on its second frame.
local frames = 0
function Start()
  print('script: Splash Start')
  -- The smallest render size: every frame after this one draws a quarter of the pixels.
  Send('ChangeResolution', '640x360')
end
function Update()
  frames = frames + 1
  if frames == 2 then SetData('NextLevel', 'LevelTitleScreen') end
end
function End() print('script: Splash End') end
