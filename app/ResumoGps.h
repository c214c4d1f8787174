#pragma once
// `folha resumo --gps`: the GPS of the payroll summary of a stored month, one guide per company, taker,
// cost centre or establishment, then the single domestic guide of domestic employers and the tax summary
// per company; in text or, with --json, one object per line. It only reads the database.
#include <memory>
#include <string>

namespace folha::app {

class OpcaoBanco;

//! The options of `folha resumo` that the GPS reads (app/cmd_resumo.cpp declares them).
struct OpcoesResumoGps {
    std::string competencia, folha = "normal", empresa, emissao = "empresa";
    bool gps = false, json = false;
    std::shared_ptr<OpcaoBanco> banco;
};

//! Runs `folha resumo --gps`; answers the exit code (2 for bad input, with its Portuguese message).
int RunResumoGps(const OpcoesResumoGps &prOpcoes);

} // namespace folha::app
