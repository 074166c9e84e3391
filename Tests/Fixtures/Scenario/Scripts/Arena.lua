-- Scenario: the arena rings a bell every frame and ends the game on its tenth.
local frames = 0
function Start() print('Arena Start') end
function Update()
  frames = frames + 1
  Send('Bell', frames, 'ring')
  if frames == 10 then
    print('Arena ends the game')
    Send('ExitGameMSG')
  end
end
function End() print('Arena End') end
