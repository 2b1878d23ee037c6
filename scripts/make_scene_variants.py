#!/usr/bin/env python3
"""Writes the scene variants of "Game" in which another character stands in
for the player's mower: assets/Scenes/GameFencer.json and GameBlade.json.

Run it after every change to assets/Scenes/Game.json; the game tests fail
while a variant differs from what this script would write.

    python3 scripts/make_scene_variants.py
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "Scenes"

# The stand-ins clear less of the field than the mower does, so their rivals mow it from the fence in:
# the last tiles of a round then lie towards the middle, not in a corner none of them is near.
STAND_IN_OUTWARD = 4.0

# variant name -> (template of the stand-in, its component, fields of that component)
VARIANTS = {
    "GameFencer": ("Templates/FencerPlayer", "Pellora.PlayerFencerObj", {"m_joystick": "/Canvas/Joystick"}),
    "GameBlade": ("Templates/BladePlayer", "Pellora.RotatingBladePlObj", {"m_joystick": "/Canvas/Joystick"}),
}


def make_variant(game, template, component, fields):
    scene = json.loads(json.dumps(game))
    for obj in scene["objects"]:
        if obj.get("name") == "Player":
            # Same name, same place: the camera, the labels and the joystick find it as before.
            keep = {k: obj[k] for k in ("position", "rotation") if k in obj}
            obj.clear()
            obj.update({"name": "Player", "template": template, **keep,
                        "components": [dict({"type": component}, **fields)]})
        for c in obj.get("components", []):
            # The stand-ins are no mowers; the computer mowers keep their own speed.
            if c.get("type") == "Pellora.GameManager":
                c.pop("m_player", None)
            if c.get("type") == "Pellora.RivalDifficulty":
                for step in c.get("m_levels", []):
                    step["outward"] = STAND_IN_OUTWARD
    return scene


def main():
    game = json.loads((SCENES / "Game.json").read_text())
    for name, (template, component, fields) in VARIANTS.items():
        text = json.dumps(make_variant(game, template, component, fields), indent=2, ensure_ascii=False) + "\n"
        (SCENES / (name + ".json")).write_text(text)
        print("wrote", (SCENES / (name + ".json")).relative_to(ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
