-- A power-up spot (a trigger volume: its name holds "PowerUp"): the first player to step in takes it
-- and hears "PowerUpTaken" with the spot's "Kind" (1 speed, 2 shield, 3 missiles: quicker throws of
-- faster missiles); the spot then hides far below the arena and comes back after a while.
local RESPAWN_SECONDS = 8.0
-- Past the far plane (the renderer draws to 1000 units from the camera) of any camera over the
-- arena: just under the floor it would still show beside a near wall, below the arena's edge.
local HIDDEN_Y = -2000
local KIND_NAMES = {'speed', 'shield', 'missiles'}

local me, at
local homeY = 0
local hidden, wait = false, 0
local kind = 1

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

function Start()
  me = FindData('*CurrentObject.*Name')
  at = '*CurrentLevel.GameObjects.' .. me .. '.Transform.'
  kind = FindData('*CurrentObject.Kind') or 1
  if not hidden then homeY = FindData(at .. 'PositionY') end
  UnListen('CollisionBegin', 'OnEnter')
  Listen('CollisionBegin', 'OnEnter')
end

function OnEnter(volume, other)
  if volume ~= me or hidden or string.sub(other, 1, 6) ~= 'Player' then return end
  print(other .. ' takes ' .. me .. ' (' .. (KIND_NAMES[kind] or 'unknown') .. ')')
  Send('PowerUpTaken', other, kind)
  Send('PlaySound', 'PowerUp', 1)
  hidden, wait = true, RESPAWN_SECONDS
  SetData(at .. 'PositionY', HIDDEN_Y)
end

function Update()
  if not hidden or FindData('isGamePaused') == true then return end
  wait = wait - FrameSeconds()
  if wait <= 0 then
    hidden = false
    SetData(at .. 'PositionY', homeY)
    print(me .. ' is back')
  end
end

function End()
end
