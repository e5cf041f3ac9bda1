// Placeholder: the desktop host lands with the application shell.
