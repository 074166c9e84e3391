-- The potato: its holder holds it up over its head, over the middle of its own box, and passes it to
-- any other player it touches (after a short wait). One rule gives both: the potato stays within the
-- outline of its holder's box on the floor, so it goes only where its holder goes (never into a wall,
-- a block or another figure, never out of the arena, at any heading and any frame rate), and it
-- reaches as far as its holder does, which the figures' own contacts tell. So it never goes straight
-- back: the player who passed it takes it again only once the two have stood farther apart than two
-- figures can reach each other at any heading, and two figures that stay side by side do not bat it
-- to and fro. With no holder it waits below the arena at the height GlobalVariables.PotatoY.
local PASS_WAIT = 0.5
-- A figure's box (its "Body") is 0.8 by 0.8 on the floor and 1.8 high, turned with the figure: two
-- of them touch at most 1.13 apart, centre to centre, turned corner to corner; a little more is clear.
local CLEAR_DISTANCE = 2 * math.sqrt(2) * 0.4 + 0.05
-- The potato's centre over its holder's feet. At the Scale its level gives it, the potato reaches
-- 0.28 from its centre on the floor and 0.2 below it: inside its holder's box by 0.12 whichever way
-- either turns, more than a walking figure's step in a frame (the physics moves the holder after the
-- potato is put), and 0.15 over the top of every figure's box.
local HEIGHT = 2.15

local holder = nil
local wait = 0
local touching = {}   -- touching[a][b]: players a and b touch each other (kept both ways)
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
end

-- Contacts between two players, whoever holds the potato: the next holder's are known when it
-- takes it.
local function Touches(a, b, on)
  if not (IsPlayer(a) and IsPlayer(b)) then return end
  touching[a] = touching[a] or {}
  touching[b] = touching[b] or {}
  touching[a][b] = on
  touching[b][a] = on
end

function OnTouch(a, b)
  Touches(a, b, true)
end

function OnLeave(a, b)
  Touches(a, b, nil)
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

-- The first player the holder touches (in name order), other than a passer who has not stood clear
-- since, takes it. The contact events cannot tell whether the passer stood clear: between figures
-- jostling side by side they come and go from frame to frame, and a frame without one is no step.
local function Pass()
  local names = {}
  for name in pairs(touching[holder] or {}) do
    if name ~= passer then table.insert(names, name) end
  end
  if #names == 0 then
    if passer ~= nil and (touching[holder] or {})[passer] and not held then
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

-- Its body, a small box in its middle, touches nobody up there; the physics turns the drawn potato
-- by it, with its holder.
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
  if passer ~= nil and FloorDistance(passer, holder) > CLEAR_DISTANCE then passer, held = nil, false end
  if holder ~= nil and wait <= 0 then Pass() end
  local from = holder and ('*CurrentLevel.GameObjects.' .. holder .. '.Transform.') or nil
  local hx = from and FindData(from .. 'PositionX')
  if hx == nil then
    local hidden = FindData('GlobalVariables.PotatoY')
    Place(0, hidden, 0, 0)
    return
  end
  Place(hx, FindData(from .. 'PositionY') + HEIGHT, FindData(from .. 'PositionZ'), FindData(from .. 'RotationY'))
end

function End()
end
