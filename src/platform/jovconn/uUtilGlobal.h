#pragma once
// Process-wide settings that the host sets: the customisation code and the competitor-import switch.

namespace folha {

//! The host's customisation code: some of its ranges switch behaviour.
inline int WP_PERSONALIZACAO_CODIGO = 0;
//! Another vendor's data is being imported: only the first instruction step runs.
inline bool FEstaImportandoConcorrentes = false;
inline bool EstaImportandoConcorrentes() { return FEstaImportandoConcorrentes; }
//! The scheduled task item being run (company, task, item), where its error lines go.
inline int WP_EMPRESA_TAREFA = 0;
inline int WP_TAREFA = 0;
inline int WP_ITEM_TAREFA = 0;

} // namespace folha
