#pragma once
// The payroll summary as the hosts print it: the builder run over the stored payroll of a month, its
// pay-item totals in two columns and its general totals per group (company, taker or cost centre) and
// worker class, with the findings of the checks before emission.
#include "platform/Currency.h"
#include "reports/uEspelhoFolha.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

struct PedidoResumo {
    PedidoEspelho espelho; //!< kind, month, company, employees and emission grouping
    bool contabil = false; //!< with the accounting summary's FGTS columns (normal payroll only)
    //! Salary advance: the payment day (YYYYMMDD); 0 for every advance of the month.
    int pagamento = 0;
    //! The normal payroll's self-employed workers alone: the services rendered in the month.
    bool autonomos = false;
};

//! A group of the summary: the company, and the taker and cost centre when the emission groups by them.
struct GrupoResumo {
    int empresa = 0, tomador = 0, centro_custo = 0;
    auto operator<=>(const GrupoResumo &) const = default;
};

struct VerbaResumo {
    GrupoResumo grupo;
    int ordem = 0, verba = 0;
    std::string descricao;
    bool provento = true; //!< the left column (earnings and other earnings)
    int tipo_codigo = 0;  //!< 0 earning, 1 deduction, 2 other earning, 3 other deduction
    double referencia = 0;
    Currency valor;
};

//! The general totals of one worker class of a group (classe -1: all classes together).
struct TotalResumo {
    GrupoResumo grupo;
    int classe = -1;
    int quantidade = 0, ativos = 0, admitidos = 0, demitidos = 0, transferidos = 0, afastados = 0;
    Currency proventos, descontos, liquido, base_inss, inss, base_irrf, irrf, base_fgts, fgts, grrf;
};

//! The accounting summary of a group and accounting group (1 "FOLHA", 2 "RESCISÃO", 3 "FÉRIAS FOLHA", 4
//! "FÉRIAS RESCISÃO", 5 "DÉCIMO TERCEIRO RESCISÃO"): its totals, and the FGTS of the SEFIP (payroll), of the
//! guide of the month with its fines (termination) and of the guide's 13th salary.
struct ContabilResumo {
    GrupoResumo grupo;
    int tipo_folha = 0;
    std::string descricao;
    Currency proventos, descontos, liquido, base_inss, base_irrf, irrf, base_pis, pis;
    Currency fgts_sefip, fgts_guia, fgts_guia13, multa10, multa40, total_guia, credito_empregados,
        credito_contribuintes;
};

struct Resumo {
    std::vector<std::string> avisos;
    std::vector<VerbaResumo> verbas;
    std::vector<TotalResumo> totais;
    std::vector<ContabilResumo> contabil;
};

//! The name of a class index of the totals ("empregados", "contribuintes", ...; -1 "todas").
std::string NomeClasseResumo(int prClasse);

//! Runs the checks and the builder over the month and gathers the summary.
Resumo LeResumo(const PedidoResumo &prPedido, const std::function<void(int feitos, int total)> &prProgresso = {});

} // namespace folha
