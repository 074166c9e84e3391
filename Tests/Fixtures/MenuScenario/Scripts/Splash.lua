-- Menu scenario: the splash level moves on to the title screen on its second frame.
local frames = 0
function Start() print('script: Splash Start') end
function Update()
  frames = frames + 1
  if frames == 2 then SetData('NextLevel', 'LevelTitleScreen') end
end
function End() print('script: Splash End') end
