#pragma once

// Raised after a cancel request once the current file is finished; ends the run
// with "Operação Cancelada pelo Usuário!".
struct ExportCancelled {};
