// placeholder until the owner writes this folder
