-- One player figure: its pad's left stick moves it, A jumps, X throws a missile. Two players may
-- share the keyboard: player 0 moves with the arrows, jumps with Space and throws with X; player 1
-- moves with W, A, S and D, jumps with F and throws with G. A missile hit stuns it for a moment; a
-- power-up changes it for a while, and "PowerUpTime" (player, kind, whole seconds left; kind 0 once
-- it has worn off) tells the HUD and the figure's own display at every change. While it has the
-- potato it holds it up over its head ("CarryIdle", "CarryRun"). Its Transform position is where its
-- feet stand (the body's centre is 0.9 above).
local SPEED = 1.6           -- physics runs four 1/60 s steps a frame: this is 6.4 units a second
local FAST_SPEED = 2.6      -- with the "Speed" power-up
local JUMP_SPEED = 6.0
local STUN_SECONDS = 1.0
local POWER_SECONDS = 6.0
local THROW_SECONDS = 0.5
local RAPID_THROW_SECONDS = 0.15  -- with the "Missiles" power-up
local MISSILE_SPEED = 4.0
local FAST_MISSILE_SPEED = 6.0    -- with the "Missiles" power-up
local MISSILE_HEIGHT = 1.3  -- chest height: over the potato its thrower carries
local MISSILE_SLOTS = 2     -- names Missile<pad>0 and Missile<pad>1, reused
local SPEED_POWER, SHIELD_POWER, MISSILE_POWER = 1, 2, 3
-- The keys of the players who have some, by pad: what each one does.
local KEYS = {
  [0] = {Left = 'left', Right = 'right', Up = 'up', Down = 'down', Space = 'jump', X = 'throw'},
  [1] = {A = 'left', D = 'right', W = 'up', S = 'down', F = 'jump', G = 'throw'},
}

local me, pad, path, keys
local stickX, stickZ, keyX, keyZ = 0, 0, 0, 0
local wantJump, wantThrow = false, false
local facing, lastY = 0, nil
local stunned, throwWait, powerLeft, power = 0, 0, 0, 0
local shownPower, shownSeconds = 0, 0  -- what the last "PowerUpTime" said
local frozen = false
local holding = false       -- it has the potato
local clip = 'Idle'         -- the figure's animation

-- FrameSeconds, Exists and Listens are copied into each script that uses them: a component loads
-- only its own file, and hot reload runs again only the file that changed, so a shared file
-- (through dofile or require, which also bypass the engine's file paths) would keep its old text
-- in the scripts using it until each of them was reloaded.
local function FrameSeconds()
  local dt = FindData('DT') or 0
  if dt < 0 then return 0 end
  if dt > 0.1 then return 0.1 end
  return dt
end

local function Exists(name)
  return FindData('*CurrentLevel.GameObjects.' .. name .. '.*Name') ~= nil
end

local function Listens(message, fn)
  UnListen(message, fn)
  Listen(message, fn)
end

function Start()
  me = FindData('*CurrentObject.*Name')
  pad = tonumber(string.sub(me, 7))
  keys = KEYS[pad]
  path = '*CurrentLevel.GameObjects.' .. me .. '.Transform.'
  -- Start comes twice for an object of the level file: the listeners are made once.
  Listens('SCR:ControllerLeftStick', 'OnStick')
  Listens('SCR:ControllerButtonTriggered', 'OnButton')
  Listens('MissileHit', 'OnMissileHit')
  Listens('PowerUpTaken', 'OnPowerUp')
  Listens('MatchOver', 'OnMatchOver')
  Listens('Celebrate', 'OnCelebrate')
  Listens('GivePotato', 'OnGivePotato')
  Listens('PotatoPassed', 'OnPotatoPassed')
  Listens('DropPotato', 'OnDropPotato')
  if keys ~= nil then
    Listens('SCR:KeyboardPressed', 'OnKeyHeld')
    Listens('SCR:KeyboardTriggered', 'OnKeyTriggered')
  end
end

function OnStick(which, y, x)
  if which ~= pad then return end
  stickX, stickZ = x, y
end

-- Held movement keys; the first frame of a key comes only as "triggered", so both events lead here.
function OnKeyHeld(name)
  local action = keys[name]
  if action == 'left' then keyX = -1 elseif action == 'right' then keyX = 1
  elseif action == 'up' then keyZ = 1 elseif action == 'down' then keyZ = -1 end
end

-- A key pressed this frame: it counts as held too.
function OnKeyTriggered(name)
  OnKeyHeld(name)
  local action = keys[name]
  if action == 'jump' then wantJump = true elseif action == 'throw' then wantThrow = true end
end

function OnButton(which, name)
  if which ~= pad then return end
  if name == 'A' then wantJump = true elseif name == 'X' then wantThrow = true end
end

function OnMissileHit(victim, missile)
  if victim ~= me then return end
  if power == SHIELD_POWER then
    print(me .. ' shrugs off ' .. missile)
  else
    stunned = STUN_SECONDS
    print(me .. ' is stunned by ' .. missile)
  end
end

-- Tells the displays the power-up and its whole seconds left, when either has changed.
local function ShowPower()
  local seconds = power ~= 0 and math.max(1, math.ceil(powerLeft)) or 0
  if power == shownPower and seconds == shownSeconds then return end
  shownPower, shownSeconds = power, seconds
  Send('PowerUpTime', me, power, seconds)
end

function OnPowerUp(player, kind)
  if player ~= me then return end
  power, powerLeft = kind, POWER_SECONDS
  SetData('GlobalVariables.PlayerPowerUp' .. pad, kind)
  ShowPower()
end

function OnMatchOver()
  frozen = true
end

local function Play(name)
  if name == clip then return end
  clip = name
  Send('SetAnimation', me, name)
end

function OnCelebrate(player)
  if player == me then Play('Celebrate') end
end

function OnGivePotato(player)
  holding = player == me
end

function OnPotatoPassed(from, to)
  holding = to == me
end

function OnDropPotato()
  holding = false
end

local function ClearInput()
  stickX, stickZ, keyX, keyZ = 0, 0, 0, 0
  wantJump, wantThrow = false, false
end

local function Throw(x, y, z)
  for slot = 0, MISSILE_SLOTS - 1 do
    local name = 'Missile' .. pad .. slot
    if not Exists(name) then
      SendImmediate('SCR:CreateObject', 'Missile', name)
      local at = '*CurrentLevel.GameObjects.' .. name .. '.Transform.'
      SetData(at .. 'PositionX', x + math.sin(facing))
      SetData(at .. 'PositionY', y + MISSILE_HEIGHT)
      SetData(at .. 'PositionZ', z + math.cos(facing))
      SetData(at .. 'RotationY', facing)
      local speed = power == MISSILE_POWER and FAST_MISSILE_SPEED or MISSILE_SPEED
      Send('SCR:SetVelocityOnBody', name, math.sin(facing) * speed, 0, math.cos(facing) * speed)
      Send('PlaySound', 'MissileLaunch', 1)
      print(me .. ' throws ' .. name)
      throwWait = power == MISSILE_POWER and RAPID_THROW_SECONDS or THROW_SECONDS
      return
    end
  end
end

local function CountDown(dt)
  stunned = math.max(0, stunned - dt)
  throwWait = math.max(0, throwWait - dt)
  if power ~= 0 then
    powerLeft = powerLeft - dt
    if powerLeft <= 0 then
      power = 0
      SetData('GlobalVariables.PlayerPowerUp' .. pad, 0)
      print(me .. ' power-up wears off')
    end
    ShowPower()
  end
end

function Update()
  if FindData('isGamePaused') == true then ClearInput() return end
  CountDown(FrameSeconds())
  local x, y, z = FindData(path .. 'PositionX'), FindData(path .. 'PositionY'), FindData(path .. 'PositionZ')
  local grounded = lastY ~= nil and math.abs(y - lastY) < 0.01
  lastY = y
  -- The arena cameras look along +z in a right-handed world: right on the screen is world -x.
  local mx, mz = -(stickX + keyX), stickZ + keyZ
  local length = math.sqrt(mx * mx + mz * mz)
  if length > 1 then mx, mz = mx / length, mz / length end
  if stunned > 0 or frozen then mx, mz, wantJump, wantThrow = 0, 0, false, false end
  local speed = power == SPEED_POWER and FAST_SPEED or SPEED
  SendImmediate('SCR:SetVelocityXZOnBody', me, mx * speed, mz * speed)
  if length > 0.2 and math.abs(math.atan2(mx, mz) - facing) > 0.01 then
    facing = math.atan2(mx, mz)
    SendImmediate('SCR:RotateObjectAboutY', me, facing)
  end
  if clip ~= 'Celebrate' then
    Play((holding and 'Carry' or '') .. (length > 0.2 and not (stunned > 0 or frozen) and 'Run' or 'Idle'))
  end
  if wantJump and grounded then
    Send('SCR:SetVelocityOnBody', me, mx * speed, JUMP_SPEED, mz * speed)
    Send('PlaySound', 'Jump', 1)
    print(me .. ' jumps')
  end
  if wantThrow and throwWait <= 0 then Throw(x, y, z) end
  ClearInput()
end

function End()
end
