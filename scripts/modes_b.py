"""The further screens of the mode set's menu scene (map and level selection,
loadout, upgrade, gifts and small panels), placed under the UI root by
make_modes.py. None stands yet."""


def screens():
    """The scene objects to place under the UI root."""
    return []
