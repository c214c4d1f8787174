#pragma once
// The GPS part of the payroll summary as the hosts print it: for a payroll kind and month, the summary
// builder run per company over the rows of the database's GPS procedure, its guides per company, taker,
// cost centre or establishment, the single domestic guide of domestic employers and the tax summary.
#include "engine/uTipoComboCalc.h"
#include "platform/Currency.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folha {

//! What the summary shows: the kind, the month, a company (0: every company with the month stored) and the
//! emission (0 company, 1 taker, 2 cost centre, 3 establishment).
struct PedidoResumoGps {
    TTipoComboCalc tipo = TTipoComboCalc::ccFolhaNormal;
    int competencia = 0;
    int empresa = 0;
    int emissao = 0;
};

//! One guide (a GPS row of the summary).
struct GuiaGps {
    std::string grupo; //!< "empresa", "tomador", "codigo_150", "centro_custo", "estabelecimento"
    int empresa = 0;
    std::optional<int> tomador, centro_custo;
    std::string inscricao, nome, codigo_pagamento = "2100", descricao_empresa;
    std::string texto_desoneracao; //!< "60,00% (600.000,00 / 1.000.000,00)" when the relief applies
    int competencia = 0;
    Currency segurados, base, empresa_valor, percentual_empresa, rat, percentual_rat, percentual_rat_cnae, fap,
        rat_aposentadoria, terceiros, percentual_terceiros, salario_familia, salario_maternidade, compensacao,
        desoneracao, total; //!< desoneracao: the payroll-tax relief taken off the employer share, net of re-burden
    Currency a_compensar;   //!< the month's compensation entries the guide could not take, left for later guides
    Currency acumulado;     //!< GPS of earlier months below R$ 10,00 carried into this one (INSS + other entities)
    std::string acumulado_de; //!< the first month carried, "MM/AAAA" (empty when none)
    //! Below R$ 10,00 (and above zero): not paid this month, carried into the next competence's guide.
    bool abaixo_do_minimo = false;
};

//! One single guide of a domestic employer.
struct GuiaDomestica {
    int empresa = 0, tomador = 0;
    Currency inss_segurados, irrf, cpp, fgts, rat, indenizacao_compensatoria, salario_familia, total;
    std::string descricao; //!< "x (Seg) + y (IRRF) ..."
};

//! A company's row of the tax summary.
struct ResumoImpostos {
    int empresa = 0;
    Currency gps, gps_funrural, gps_contratantes, irrf, pis, fgts, grrf, sindical, domestico, iss, credito_trabalhador;
    Currency mensalidade_sindical; //!< the members' monthly union dues withheld (the union-dues guide's)
    //! The union's other charges withheld from the pay (the union contribution is in sindical).
    Currency contribuicao_confederativa, taxa_assistencial, reversao_salarial;
};

struct ResultadoResumoGps {
    std::vector<GuiaGps> guias;
    std::vector<GuiaDomestica> domesticas;
    std::vector<ResumoImpostos> impostos;
};

//! The companies with the kind's payroll stored in the month (the one asked for, when given).
std::vector<int> EmpresasComFolhaGps(const PedidoResumoGps &prPedido);

//! Runs the summary's GPS per company; prProgresso after each company. Only reads the database.
ResultadoResumoGps LeResumoGps(const PedidoResumoGps &prPedido,
                               const std::function<void(int feitas, int total, int empresa)> &prProgresso = {});

} // namespace folha
