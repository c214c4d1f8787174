#pragma once
// The clerk's steps the demo takes between its payrolls (an entry, a raise, an agreement), kept as
// scripts of the demo's data in db/demo/passos.
#include <string>

namespace folha::app {

//! Applies the script db/demo/passos/<arquivo>, written so that running it again changes nothing, and
//! commits it on the current connection.
void AplicaPassoDaDemo(const std::string &prArquivo);

} // namespace folha::app
