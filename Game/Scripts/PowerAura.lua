-- A player figure's own power-up display: while a power-up lasts ("PowerUpTime" from Player.lua)
-- twinkles (the effect object Aura<pad>, made from the archetype "PowerAura") follow the figure over
-- its head, and the aura's text names the power-up with its seconds left, in the player's colour,
-- on a line of its own standing on the figure's label. The label itself ("P1" to "P4") never
-- changes, so the power-up's name neither takes another colour nor spreads over a neighbour's label.
local WORDS = {'speed', 'shield', 'missiles'}
-- The label colours of the arenas' players P1 to P4, as their level files give them.
local PLAYER_COLOURS = {[0] = {0.9, 0.25, 0.2}, {0.2, 0.45, 0.9}, {0.25, 0.8, 0.3}, {0.9, 0.8, 0.2}}
local AURA_HEIGHT = 2.1  -- over the figure's feet: just over its head, under its label

local me, aura, colour
local labelRise, labelHeight = 2.5, 0.6  -- the label's foot over the figure's feet, and its line
local on = false

-- Exists is copied into each script that uses it: a component loads only its own file, and hot
-- reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function Exists(name)
  return FindData('*CurrentLevel.GameObjects.' .. name .. '.*Name') ~= nil
end

-- The aura's line: `text` in the player's colour.
local function ShowLine(text)
  local at = '*CurrentLevel.GameObjects.' .. aura .. '.SpriteWorld.'
  if FindData(at .. 'Message') == nil then return end
  SetData(at .. 'Message', text)
  if colour ~= nil then Send('SetWorldObjectColor', aura, colour[1], colour[2], colour[3]) end
end

-- The way up the label's face, which turns to the eye: the renderer's camera position and up
-- ("CurrentCamera"). Labels face the eye, and the arena cameras look down steeply, so one line
-- higher on the screen is not one line higher in the world; stacked along this direction the
-- power-up's line stands just on the label wherever the figure is. Straight up without a camera.
local function FaceUp(x, y, z)
  local cam = '*CurrentLevel.CurrentCamera.'
  local ex, ey, ez = FindData(cam .. 'PositionX'), FindData(cam .. 'PositionY'), FindData(cam .. 'PositionZ')
  local ux, uy, uz = FindData(cam .. 'UpX'), FindData(cam .. 'UpY'), FindData(cam .. 'UpZ')
  if ex == nil or ey == nil or ez == nil or ux == nil or uy == nil or uz == nil then return 0, 1, 0 end
  local lx, ly, lz = ex - x, ey - y, ez - z  -- towards the eye
  local l = math.sqrt(lx * lx + ly * ly + lz * lz)
  local rx, ry, rz = uy * lz - uz * ly, uz * lx - ux * lz, ux * ly - uy * lx  -- up x towards
  local r = math.sqrt(rx * rx + ry * ry + rz * rz)
  if l < 1e-6 or r < 1e-6 then return 0, 1, 0 end
  lx, ly, lz, rx, ry, rz = lx / l, ly / l, lz / l, rx / r, ry / r, rz / r
  return ly * rz - lz * ry, lz * rx - lx * rz, lx * ry - ly * rx  -- towards x right
end

-- The aura over the figure's head, its line standing on the top of the figure's label.
local function Follow()
  local from = '*CurrentLevel.GameObjects.' .. me .. '.Transform.'
  local to = '*CurrentLevel.GameObjects.' .. aura .. '.'
  local x, y, z = FindData(from .. 'PositionX'), FindData(from .. 'PositionY'), FindData(from .. 'PositionZ')
  if x == nil or y == nil or z == nil then return end
  SetData(to .. 'Transform.PositionX', x)
  SetData(to .. 'Transform.PositionY', y + AURA_HEIGHT)
  SetData(to .. 'Transform.PositionZ', z)
  local ux, uy, uz = FaceUp(x, y + labelRise, z)
  SetData(to .. 'SpriteWorld.RelativePositionX', ux * labelHeight)
  SetData(to .. 'SpriteWorld.RelativePositionY', labelRise - AURA_HEIGHT + uy * labelHeight)
  SetData(to .. 'SpriteWorld.RelativePositionZ', uz * labelHeight)
end

function Start()
  me = FindData('*CurrentObject.*Name')
  aura = 'Aura' .. string.sub(me, 7)
  colour = PLAYER_COLOURS[tonumber(string.sub(me, 7))]
  labelRise = FindData('*CurrentObject.SpriteWorld.RelativePositionY') or labelRise
  labelHeight = FindData('*CurrentObject.SpriteWorld.PixelScale') or labelHeight
  UnListen('PowerUpTime', 'OnPowerUpTime')
  Listen('PowerUpTime', 'OnPowerUpTime')
end

function OnPowerUpTime(player, kind, seconds)
  if player ~= me then return end
  local word = WORDS[kind]
  if word == nil then
    on = false
    if Exists(aura) then SendImmediate('SCR:DestroyObject', aura) end
    return
  end
  on = true
  if not Exists(aura) then
    SendImmediate('SCR:CreateObject', 'PowerAura', aura)
    if not Exists(aura) or not Exists(me) then return end
    Follow()
  end
  ShowLine(word .. ' ' .. seconds)
end

function Update()
  if not on or not Exists(aura) or not Exists(me) then return end
  Follow()
end

function End()
end
