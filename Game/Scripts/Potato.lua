-- The potato: carried just in front of its holder, it passes to any other player it touches (after
-- a short wait, so that it does not bounce straight back); with no holder it waits below the arena
-- at the height GlobalVariables.PotatoY.
local CARRY_DISTANCE = 1.1
local CARRY_HEIGHT = 0.6    -- above the holder's feet, low: missiles leave at chest height, over it
local PASS_WAIT = 0.5

local holder = nil
local wait = 0
local touching = {}   -- players in contact with the potato, by name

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

local function IsPlayer(name)
  return string.sub(name, 1, 6) == 'Player'
end

-- Listens is copied into each script that uses it: a component loads only its own file, and hot
-- reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function Listens(message, fn)
  UnListen(message, fn)
  Listen(message, fn)
end

function Start()
  Listens('CollisionBegin', 'OnTouch')
  Listens('CollisionEnd', 'OnLeave')
  Listens('GivePotato', 'OnGive')
  Listens('DropPotato', 'OnDrop')
end

function OnGive(player)
  holder, wait = player, PASS_WAIT
  print('Potato given to ' .. player)
end

function OnDrop()
  holder = nil
  touching = {}
end

local function Other(a, b)
  if a == 'Potato' then return b elseif b == 'Potato' then return a end
  return nil
end

function OnTouch(a, b)
  local other = Other(a, b)
  if other ~= nil and IsPlayer(other) then touching[other] = true end
end

function OnLeave(a, b)
  local other = Other(a, b)
  if other ~= nil then touching[other] = nil end
end

-- The first player touching it (in name order) other than the holder takes it.
local function Pass()
  local names = {}
  for name in pairs(touching) do
    if name ~= holder then table.insert(names, name) end
  end
  if #names == 0 then return end
  table.sort(names)
  print('Potato passes from ' .. holder .. ' to ' .. names[1])
  Send('PotatoPassed', holder, names[1])
  Send('PlaySound', 'PotatoPass', 1)
  holder, wait = names[1], PASS_WAIT
end

local function Place(x, y, z, heading)
  local at = '*CurrentLevel.GameObjects.Potato.Transform.'
  SetData(at .. 'PositionX', x)
  SetData(at .. 'PositionY', y)
  SetData(at .. 'PositionZ', z)
  SetData(at .. 'RotationY', heading)
  SendImmediate('SCR:SetVelocityXZOnBody', 'Potato', 0, 0)
end

function Update()
  if FindData('isGamePaused') == true then return end
  wait = wait - FrameSeconds()
  if holder ~= nil and wait <= 0 then Pass() end
  local from = holder and ('*CurrentLevel.GameObjects.' .. holder .. '.Transform.') or nil
  local hx = from and FindData(from .. 'PositionX')
  if hx == nil then
    local hidden = FindData('GlobalVariables.PotatoY')
    Place(0, hidden, 0, 0)
    return
  end
  local heading = FindData(from .. 'RotationY')
  Place(hx + math.sin(heading) * CARRY_DISTANCE, FindData(from .. 'PositionY') + CARRY_HEIGHT,
        FindData(from .. 'PositionZ') + math.cos(heading) * CARRY_DISTANCE, heading)
end

function End()
end
