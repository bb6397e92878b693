# SPDX-License-Identifier: GPL-2.0-or-later
# Steps of pmdrun's display tests on top of the runtimes' shared ones: where a build shows its
# picture, and the picture cut out of a screenshot. Needs $variant: window, fullscreen or dos.
. "$(dirname "$0")/../../frame/tests/e2e_lib.sh"

# Screen mode of the build and the picture's place in it.
case "$variant" in
  window) mode_w=288 mode_h=256 ofsx=0 ofsy=0 ;;
  fullscreen) mode_w=640 mode_h=400 ofsx=176 ofsy=72 ;;
  dos) mode_w=320 mode_h=400 ofsx=16 ofsy=72 ;;
  *) fail "unknown variant $variant" ;;
esac

# mode_shot <file>: the build's whole screen mode (a full screen is centred on the X screen).
mode_shot() {
  if [ "$variant" = window ]; then
    window_shot "$1"
    return
  fi
  screen_shot "$work/screen.png"
  local width height
  read -r width height < <(/usr/bin/identify -format '%w %h\n' "$work/screen.png")
  /usr/bin/convert "$work/screen.png" -crop "${mode_w}x${mode_h}+$(( (width - mode_w) / 2 ))+$(( (height - mode_h) / 2 ))" \
    +repage "$1"
}

# picture_shot <file.ppm>: the 288 x 256 picture at the build's place, as a binary PPM.
picture_shot() {
  mode_shot "$work/mode.png"
  /usr/bin/convert "$work/mode.png" -crop "288x256+$ofsx+$ofsy" +repage "ppm:$1"
}
