-- Scenario: the crate says once when it lands and once when it hears the arena's fifth bell.
local told = false
function Start()
  -- Start may come twice (once made, once its level is switched in): listen once.
  UnListen('Bell', 'OnBell')
  UnListen('CollisionBegin', 'OnTouch')
  Listen('Bell', 'OnBell')
  Listen('CollisionBegin', 'OnTouch')
  print('Crate Start')
end
function Update() end
function OnBell(frame, text)
  if frame == 5 and not told then
    told = true
    print('Crate heard ' .. text .. ' at ' .. string.format('%.0f', frame))
  end
end
function OnTouch(a, b)
  if a == 'Crate' or b == 'Crate' then
    print('Crate touches ' .. (a == 'Crate' and b or a))
    UnListen('CollisionBegin', 'OnTouch')
  end
end
function End() print('Crate End') end
