#pragma once
// What `folha autonomo` prints of stored self-employed services, for the demo too.

namespace folha::app {

//! Calculates and stores the company's services of the month not yet stored, then prints every stored
//! service of the month with the month's sums per person.
void MostraServicosAutonomos(int prEmpresa, int prCompetencia);

} // namespace folha::app
