-- Escape or Q (the second keyboard player's key) on the keyboard, or Start on any pad, asks for the
-- pause menu ("TogglePauseMsg").
function Start()
  UnListen('SCR:KeyboardTriggered', 'OnKey')
  UnListen('SCR:ControllerButtonTriggered', 'OnButton')
  Listen('SCR:KeyboardTriggered', 'OnKey')
  Listen('SCR:ControllerButtonTriggered', 'OnButton')
end

function OnKey(name)
  if name == 'Escape' or name == 'Q' then
    print('Pause asked from the keyboard')
    Send('TogglePauseMsg')
  end
end

function OnButton(pad, name)
  if name == 'Start' then
    print('Pause asked from pad ' .. pad)
    Send('TogglePauseMsg')
  end
end

function Update()
end

function End()
end
