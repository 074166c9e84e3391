-- Menu scenario: the play level says when it starts and ends, and pauses on a pad's Start button.
function OnButton(pad, button)
  if button == 'Start' then
    print('script: Arena pauses for pad ' .. string.format('%.0f', pad))
    Send('TogglePauseMsg')
  end
end
function Start()
  print('script: Arena Start')
  Listen('SCR:ControllerButtonTriggered', 'OnButton')
end
function Update() end
function End() print('script: Arena End') end
