-- The potato: carried just in front of its holder, it passes to any other player it touches (after
-- a short wait). It never goes straight back: the player who passed it cannot take it again until
-- that player has stepped clear, standing farther from both the potato and its new holder than
-- anything touching them can, so two figures that stay side by side do not bat it to and fro. With
-- no holder it waits below the arena at the height GlobalVariables.PotatoY. Figures pass through the
-- potato's body (it only reports whom it touches), so it may be put inside a figure that stands in
-- front of its holder without moving that figure.
local CARRY_DISTANCE = 1.1
local CARRY_HEIGHT = 0.6    -- above the holder's feet, low: missiles leave at chest height, over it
local PASS_WAIT = 0.5
-- Centre to centre on the floor, a figure's box and the potato's (both 0.8 wide) touch another
-- such box at most 1.13 apart, turned corner to corner: farther than this, they cannot touch.
local CLEAR_DISTANCE = 1.5

local holder = nil
local wait = 0
local touching = {}   -- players in contact with the potato, by name
local passer = nil    -- the player who passed it last, while it may not go back to them
local held = false    -- a pass back to `passer` was refused (printed once)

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
  holder, wait, passer, held = player, PASS_WAIT, nil, false
  print('Potato given to ' .. player)
end

function OnDrop()
  holder, passer, held = nil, nil, false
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

-- How far apart two objects stand on the floor; without either of them, infinitely far.
local function FloorDistance(a, b)
  local at = '*CurrentLevel.GameObjects.' .. a .. '.Transform.'
  local to = '*CurrentLevel.GameObjects.' .. b .. '.Transform.'
  local ax, az = FindData(at .. 'PositionX'), FindData(at .. 'PositionZ')
  local bx, bz = FindData(to .. 'PositionX'), FindData(to .. 'PositionZ')
  if ax == nil or az == nil or bx == nil or bz == nil then return math.huge end
  return math.sqrt((ax - bx) ^ 2 + (az - bz) ^ 2)
end

-- The last passer is clear once it has moved away from both the potato and its holder, farther
-- than it could stand and still touch either. The contact events cannot tell: between figures
-- jostling side by side they come and go from frame to frame, and a frame without one is no step.
local function PasserClear()
  return FloorDistance(passer, holder) > CLEAR_DISTANCE and FloorDistance(passer, 'Potato') > CLEAR_DISTANCE
end

-- The first player touching it (in name order), other than the holder and a passer not yet
-- clear, takes it.
local function Pass()
  local names = {}
  for name in pairs(touching) do
    if name ~= holder and name ~= passer then table.insert(names, name) end
  end
  if #names == 0 then
    if passer ~= nil and touching[passer] and not held then
      held = true
      print('Potato stays with ' .. holder .. ': ' .. passer .. ' has not stepped clear since passing it')
    end
    return
  end
  table.sort(names)
  print('Potato passes from ' .. holder .. ' to ' .. names[1])
  Send('PotatoPassed', holder, names[1])
  Send('PlaySound', 'PotatoPass', 1)
  holder, wait, passer, held = names[1], PASS_WAIT, holder, false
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
  if passer ~= nil and PasserClear() then passer, held = nil, false end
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
