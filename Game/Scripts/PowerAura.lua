-- A player figure's own power-up display: while a power-up lasts ("PowerUpTime" from Player.lua)
-- the figure's label names it with the seconds left, larger and in the colour of the power-up's
-- badge, and twinkles (the effect object Aura<pad>, made from the archetype "PowerAura") follow the
-- figure over its head.
local KIND_WORDS = {'speed', 'shield', 'missiles'}
local KIND_COLOURS = {{1, 0.8, 0.1}, {0.35, 0.7, 1}, {1, 0.3, 0.25}}
-- The label colours of the arenas' players P1 to P4, as their level files give them.
local PLAYER_COLOURS = {[0] = {0.9, 0.25, 0.2}, {0.2, 0.45, 0.9}, {0.25, 0.8, 0.3}, {0.9, 0.8, 0.2}}
local AURA_HEIGHT = 2.1  -- over the figure's feet: just over its head, under its label
local LABEL_GROWTH = 1.6  -- the label's height while a power-up lasts, against its own

local me, aura, label, labelHeight
local on = false

-- Exists is copied into each script that uses it: a component loads only its own file, and hot
-- reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function Exists(name)
  return FindData('*CurrentLevel.GameObjects.' .. name .. '.*Name') ~= nil
end

local function SetLabel(text, colour, height)
  local at = '*CurrentLevel.GameObjects.' .. me .. '.SpriteWorld.'
  if FindData(at .. 'Message') == nil or colour == nil or height == nil then return end
  SetData(at .. 'Message', text)
  SetData(at .. 'PixelScale', height)
  Send('SetWorldObjectColor', me, colour[1], colour[2], colour[3])
end

function Start()
  me = FindData('*CurrentObject.*Name')
  aura = 'Aura' .. string.sub(me, 7)
  label = label or FindData('*CurrentObject.SpriteWorld.Message')
  labelHeight = labelHeight or FindData('*CurrentObject.SpriteWorld.PixelScale')
  UnListen('PowerUpTime', 'OnPowerUpTime')
  Listen('PowerUpTime', 'OnPowerUpTime')
end

function OnPowerUpTime(player, kind, seconds)
  if player ~= me then return end
  local word = KIND_WORDS[kind]
  if word == nil then
    on = false
    if label ~= nil then SetLabel(label, PLAYER_COLOURS[tonumber(string.sub(me, 7))], labelHeight) end
    if Exists(aura) then SendImmediate('SCR:DestroyObject', aura) end
    return
  end
  on = true
  if label ~= nil and labelHeight ~= nil then
    SetLabel(label .. ' ' .. word .. ' ' .. seconds, KIND_COLOURS[kind], labelHeight * LABEL_GROWTH)
  end
  if not Exists(aura) then SendImmediate('SCR:CreateObject', 'PowerAura', aura) end
end

function Update()
  if not on or not Exists(aura) or not Exists(me) then return end
  local from = '*CurrentLevel.GameObjects.' .. me .. '.Transform.'
  local to = '*CurrentLevel.GameObjects.' .. aura .. '.Transform.'
  SetData(to .. 'PositionX', FindData(from .. 'PositionX'))
  SetData(to .. 'PositionY', FindData(from .. 'PositionY') + AURA_HEIGHT)
  SetData(to .. 'PositionZ', FindData(from .. 'PositionZ'))
end

function End()
end
