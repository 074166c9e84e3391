-- An explosion effect object (named Explosion0 to Explosion3 by the match): its particle emitter
-- plays where it was put, then the object goes.
local LIFETIME = 1.5

local me
local left = LIFETIME
local gone = false

function Start()
  me = FindData('*CurrentObject.*Name')
  left, gone = LIFETIME, false
  print(me .. ' goes off')
end

function Update()
  if gone or FindData('isGamePaused') == true then return end
  local dt = math.min(math.max(FindData('DT') or 0, 0), 0.1)
  left = left - dt
  if left <= 0 then
    gone = true
    Send('SCR:DestroyObject', me)
  end
end

function End()
end
