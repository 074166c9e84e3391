-- The match, the arena level's own script: the round's fuse (GlobalVariables.ExplosionTimeRemaining)
-- and the match clock (GlobalVariables.MatchTimeRemaining), both in seconds, run down. When the fuse
-- is out the potato explodes on its holder, who loses the round; when the clock is out the player
-- with the fewest lost rounds wins the match (players who share a team, PlayerTeam0-3 not -1, add
-- their lost rounds together and win together), and WinsPlayer0-3 count the matches won. What the
-- match is decided by is published for the HUD, which shows it and never reckons it again:
-- LostRoundsPlayer0-3 hold the rounds each player's side has lost in this match, and
-- MatchResultPlayer0-3 whether its side won (1) or lost (-1) once the match is over (0 until then).
local ROUND_BREAK = 2.0      -- seconds between an explosion and the next round
local RUMBLE_SECONDS = 0.6
local RESULTS_SECONDS = 5.0  -- the result stays on the arena this long
local TICK_FROM = 3          -- the last seconds of a fuse tick
local EXPLOSION_SLOTS = 4    -- effect objects Explosion0 to Explosion3, reused

local players = {}           -- pad numbers of the players in the arena, in order
local lost = {}              -- rounds lost, by pad number
local holder = nil
local fuseSeconds, fuse, clock = 15, 15, 90
local state = 'play'         -- 'play', 'break' (between rounds) or 'over'
local wait, nextHolder = 0, nil
local rumblePad, rumbleLeft = nil, 0
local lastTick = nil
local explosionSlot = 0

-- FrameSeconds and Exists are copied into each script that uses them: a component loads only its
-- own file, and hot reload runs again only the file that changed, so a shared file (through
-- dofile or require, which also bypass the engine's file paths) would keep its old text in the
-- scripts using it until each of them was reloaded.
local function FrameSeconds()
  local dt = FindData('DT') or 0
  if dt < 0 then return 0 end
  if dt > 0.1 then return 0.1 end
  return dt
end

local function Exists(name)
  return FindData('*CurrentLevel.GameObjects.' .. name .. '.*Name') ~= nil
end

local function Position(name)
  local at = '*CurrentLevel.GameObjects.' .. name .. '.Transform.'
  return FindData(at .. 'PositionX'), FindData(at .. 'PositionY'), FindData(at .. 'PositionZ')
end

local function MoveTo(name, x, y, z)
  local at = '*CurrentLevel.GameObjects.' .. name .. '.Transform.'
  SetData(at .. 'PositionX', x)
  SetData(at .. 'PositionY', y)
  SetData(at .. 'PositionZ', z)
end

-- Each player's side: its team when it has one, else itself alone.
local function Side(n)
  local team = FindData('GlobalVariables.PlayerTeam' .. n) or -1
  if team >= 0 then return 'team ' .. team end
  return 'Player' .. n
end

-- The rounds each side has lost in this match, by side.
local function SideLost()
  local sideLost = {}
  for _, n in ipairs(players) do
    sideLost[Side(n)] = (sideLost[Side(n)] or 0) + lost[n]
  end
  return sideLost
end

-- Every player's side's lost rounds as they stand and its result (`result`: 1 won or -1 lost, by pad
-- number, once the match is decided; nil before); 0 for the pads not in the arena.
local function Publish(result)
  local sideLost = SideLost()
  for n = 0, 3 do
    local count = lost[n] and sideLost[Side(n)] or 0
    SetData('GlobalVariables.LostRoundsPlayer' .. n, count)
    SetData('GlobalVariables.MatchResultPlayer' .. n, lost[n] and result and result[n] or 0)
  end
end

-- Every player back on its spawn point, and the potato to `first`.
local function StartRound(first)
  for _, n in ipairs(players) do
    if Exists('Spawn' .. n) then MoveTo('Player' .. n, Position('Spawn' .. n)) end
  end
  fuse, lastTick, state = fuseSeconds, nil, 'play'
  SetData('GlobalVariables.ExplosionTimeRemaining', fuse)
  holder = 'Player' .. first
  Send('GivePotato', holder)
end

function Start()
  clock = FindData('*CurrentLevel.MatchSeconds') or clock
  fuseSeconds = FindData('*CurrentLevel.FuseSeconds') or fuseSeconds
  players, lost = {}, {}
  for n = 0, 3 do
    if Exists('Player' .. n) then
      table.insert(players, n)
      lost[n] = 0
      SetData('GlobalVariables.PlayerPowerUp' .. n, 0)
    end
  end
  SetData('GlobalVariables.MatchTimeRemaining', clock)
  Publish(nil)
  UnListen('PotatoPassed', 'OnPassed')
  Listen('PotatoPassed', 'OnPassed')
  print('Match of ' .. #players .. ' players: ' .. clock .. ' s, fuse ' .. fuseSeconds .. ' s')
  if #players == 0 then state = 'over' return end
  StartRound(players[1])
end

function OnPassed(from, to)
  holder = to
end

local function PadOf(player)
  return tonumber(string.sub(player, 7))
end

-- The player after `n` in the arena's order, round the end.
local function After(n)
  for i, p in ipairs(players) do
    if p == n then return players[i % #players + 1] end
  end
  return players[1]
end

local function ShowExplosion(x, y, z)
  local name = 'Explosion' .. explosionSlot
  explosionSlot = (explosionSlot + 1) % EXPLOSION_SLOTS
  if Exists(name) then return end  -- the slot's last effect has not finished: no new one
  SendImmediate('SCR:CreateObject', 'Explosion', name)
  MoveTo(name, x, y, z)
end

local function Explode()
  local loser = holder
  local n = PadOf(loser)
  print('Potato explodes on ' .. loser)
  lost[n] = lost[n] + 1
  Publish(nil)
  local x, y, z = Position(loser)
  if x ~= nil then ShowExplosion(x, y + 1, z) end
  Send('PlaySound', 'Explosion', 1)
  Send('RoundLost', loser)
  Send('SCR:SetControllerVibration', n, 1, 1)
  rumblePad, rumbleLeft = n, RUMBLE_SECONDS
  Send('DropPotato')
  holder, state, wait, nextHolder = nil, 'break', ROUND_BREAK, After(n)
  SetData('GlobalVariables.ExplosionTimeRemaining', 0)
end

local function EndMatch()
  state, wait = 'over', RESULTS_SECONDS
  SetData('GlobalVariables.MatchTimeRemaining', 0)
  SetData('GlobalVariables.ExplosionTimeRemaining', 0)  -- no round runs any more
  Send('DropPotato')
  Send('MatchOver')
  local sideLost = SideLost()
  local fewest = nil
  for _, count in pairs(sideLost) do
    if fewest == nil or count < fewest then fewest = count end
  end
  local result = {}
  for _, n in ipairs(players) do result[n] = sideLost[Side(n)] == fewest and 1 or -1 end
  Publish(result)
  print('Match over')
  for _, n in ipairs(players) do
    if sideLost[Side(n)] == fewest then
      local key = 'GlobalVariables.WinsPlayer' .. n
      SetData(key, FindData(key) + 1)
      Send('Celebrate', 'Player' .. n)
      print('Player' .. n .. ' wins (' .. Side(n) .. ', ' .. fewest .. ' lost): ' .. FindData(key) .. ' matches won')
    end
  end
  Send('PlaySound', 'MatchEnd', 1)
end

local function Rumble(dt)
  if rumblePad == nil then return end
  rumbleLeft = rumbleLeft - dt
  if rumbleLeft <= 0 then
    Send('SCR:SetControllerVibration', rumblePad, 0, 0)
    rumblePad = nil
  end
end

function Update()
  if FindData('isGamePaused') == true then return end
  local dt = FrameSeconds()
  Rumble(dt)
  if state == 'over' then
    wait = wait - dt
    if wait <= 0 and wait + dt > 0 then SetData('NextLevel', 'LevelTitleScreen') end
    return
  end
  clock = math.max(0, clock - dt)
  SetData('GlobalVariables.MatchTimeRemaining', clock)
  if clock <= 0 then EndMatch() return end
  if state == 'break' then
    wait = wait - dt
    if wait <= 0 then StartRound(nextHolder) end
    return
  end
  fuse = math.max(0, fuse - dt)
  SetData('GlobalVariables.ExplosionTimeRemaining', fuse)
  local second = math.ceil(fuse)
  if second <= TICK_FROM and second > 0 and second ~= lastTick then
    lastTick = second
    Send('PlaySound', 'Tick', 1)
  end
  if fuse <= 0 then Explode() end
end

function End()
end
