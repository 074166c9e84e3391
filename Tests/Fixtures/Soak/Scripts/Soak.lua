-- The soak run's level script: makes and removes archetype objects named Soak0 to Soak7 on a
-- pseudo-random schedule of its own. The run rewrites the SEED line to make the watcher reload
-- this file; while GlobalVariables.SoakHold is 1 it removes what it made and makes nothing.
local SEED = 1
local NAMES = 8
local KINDS = {'Crate', 'Missile', 'Explosion', 'PowerUpSpeed', 'PowerUpShield'}

local state = SEED

-- Park and Miller's generator: exact in a double, the same on every machine.
local function Next(n)
  state = (state * 16807) % 2147483647
  return state % n
end

local function Exists(name)
  return FindData('*CurrentLevel.GameObjects.' .. name .. '.*Name') ~= nil
end

function Start()
  state = SEED
end

function Update()
  if FindData('GlobalVariables.SoakHold') == 1 then
    for n = 0, NAMES - 1 do
      if Exists('Soak' .. n) then SendImmediate('SCR:DestroyObject', 'Soak' .. n) end
    end
    return
  end
  if Next(3) ~= 0 then return end
  local name = 'Soak' .. Next(NAMES)
  if Exists(name) then
    SendImmediate('SCR:DestroyObject', name)
  else
    SendImmediate('SCR:CreateObject', KINDS[Next(#KINDS) + 1], name)
  end
end

function End()
end
