-- A thrown missile (named Missile<pad><slot> by its thrower): it flies until it hits something or its
-- time is up; a player it hits, other than its thrower, hears "MissileHit". Then it goes.
local LIFETIME = 1.2

local me, thrower
local left = LIFETIME
local gone = false

-- FrameSeconds is copied into each script that uses it: a component loads only its own file, and
-- hot reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function FrameSeconds()
  local dt = FindData('DT') or 0
  if dt < 0 then return 0 end
  if dt > 0.1 then return 0.1 end
  return dt
end

local function Go()
  gone = true
  Send('SCR:DestroyObject', me)
end

function Start()
  me = FindData('*CurrentObject.*Name')
  thrower = 'Player' .. string.sub(me, 8, 8)
  left, gone = LIFETIME, false
  UnListen('CollisionBegin', 'OnTouch')
  Listen('CollisionBegin', 'OnTouch')
end

function OnTouch(a, b)
  if gone then return end
  local other
  if a == me then other = b elseif b == me then other = a else return end
  -- Power-up volumes and the thrower let it through.
  if other == thrower or string.find(other, 'PowerUp', 1, true) then return end
  if string.sub(other, 1, 6) == 'Player' then
    print(me .. ' hits ' .. other)
    Send('MissileHit', other, me)
  end
  Go()
end

function Update()
  if gone or FindData('isGamePaused') == true then return end
  left = left - FrameSeconds()
  if left <= 0 then Go() end
end

function End()
end
