-- The splash cards at start-up: each stays for the level's "CardSeconds", then the title screen
-- follows; any key or pad button skips straight to it. Meanwhile the renderer compiles the effects
-- of the lit scene, which it does only when a script asks ("LoadShaders").
local CARDS = {
  {'Hot Potato', 'A party game for up to four players'},
  {'Made by us', 'Engine, pictures, sounds and fonts from our own tools'},
}
local LEVEL = '*CurrentLevel.GameObjects.'

local cardSeconds, shown, card, left = 2.5, 0, 1, false

-- FrameSeconds and Listens are copied into each script that uses them: a component loads only
-- its own file, and hot reload runs again only the file that changed, so a shared file (through
-- dofile or require, which also bypass the engine's file paths) would keep its old text in the
-- scripts using it until each of them was reloaded.
local function FrameSeconds()
  local dt = FindData('DT') or 0
  if dt < 0 then return 0 end
  if dt > 0.1 then return 0.1 end
  return dt
end

local function Listens(message, fn)
  UnListen(message, fn)
  Listen(message, fn)
end

local function ShowCard(n)
  card = n
  SetData(LEVEL .. 'SplashTitle.SpriteHUD.Message', CARDS[n][1])
  SetData(LEVEL .. 'SplashLine.SpriteHUD.Message', CARDS[n][2])
end

-- Once only, however many keys come after.
local function Leave(why)
  if left then return end
  left = true
  print('Splash ' .. why)
  SetData('NextLevel', 'LevelTitleScreen')
end

function Start()
  cardSeconds = FindData('*CurrentLevel.CardSeconds') or cardSeconds
  shown, left = 0, false
  Send('LoadShaders')
  ShowCard(1)
  Listens('SCR:KeyboardTriggered', 'OnKey')
  Listens('SCR:ControllerButtonTriggered', 'OnButton')
end

function OnKey(name)
  Leave('skipped by the keyboard')
end

function OnButton(pad, name)
  Leave('skipped by pad ' .. pad)
end

function Update()
  shown = shown + FrameSeconds()
  local due = math.floor(shown / cardSeconds) + 1
  if due > #CARDS then Leave('over') elseif due ~= card then ShowCard(due) end
end

function End()
end
