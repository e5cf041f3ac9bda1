#pragma once
// Placeholder: the host bridge lands with the application shell.
