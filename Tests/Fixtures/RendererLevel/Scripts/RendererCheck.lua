-- Asks for the scene effects, lets the renderer draw one hundred frames, then ends the game.
frames = 0

function Start()
  Send("LoadShaders")
  -- A small render size keeps a headless run quick; the window keeps its size.
  Send("ChangeResolution", "640x360")
end

function Update()
  frames = frames + 1
  if frames == 100 then
    SayHey(" 100 frames drawn")
    Send("ExitGameMSG")
  end
end

function End()
end
