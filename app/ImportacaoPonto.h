#pragma once
// The time-clock import as `folha importar ponto` runs it, for the demo.
#include <string>

namespace folha::app {

//! Imports the time-clock file for the competence (AAAAMM) with the layout and pay-item plan (0: none),
//! replacing the launches of the same key, writes it and prints the review.
void MostraImportacaoPonto(const std::string &prArquivo, int prCompetencia, int prLeiaute, int prPlano);

} // namespace folha::app
