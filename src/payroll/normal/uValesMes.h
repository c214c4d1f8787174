#pragma once
// The month's transport and meal vouchers of a company's employees as a clerk checks them before the
// payroll: the count run over the contracts of the month, and per employee each route or agreement with
// its days, quantity, unit value and total, and the part the employee pays and the part the company pays.
// Transport: the employee pays up to 6 % of his monthly base salary (hourly: the hourly rate times the
// monthly hours; daily: the daily rate times 30), never more than the vouchers cost. Meal: the
// agreement's percentage of each agreement's total.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

struct TValeDoMes {
    int codigo = 0; //!< route (transport) or agreement (meal)
    std::string descricao;
    std::string periodo; //!< meal: the counting period's key
    int dias = 0;        //!< days the vouchers cover (quantity over vouchers per day)
    int quantidade = 0;
    bool manual = false; //!< typed by hand, not counted
    Currency valor_unitario, total;
    Currency parte_colaborador, parte_empresa; //!< meal only (transport shares are the employee's)
};

struct TValesColaborador {
    int codcol = 0;
    std::string nome;
    Currency salario_base; //!< the monthly base of the transport share
    std::vector<TValeDoMes> transporte, refeicao;
    Currency total_transporte, transporte_colaborador, transporte_empresa;
    Currency total_refeicao, refeicao_colaborador, refeicao_empresa;
};

struct TValesDoMes {
    int empresa = 0, competencia = 0;
    int apurados_transporte = 0, apurados_refeicao = 0; //!< rows the count stored
    std::vector<TValesColaborador> colaboradores;       //!< those with a voucher in the month
};

//! Counts and stores the month's vouchers of the company's employees (all, or those listed), then reads
//! them back. Findings (a locked company, no closing day, a batch not stored) go to prLista.
TValesDoMes ApuraValesDoMes(int prEmpresa, int prCompetencia, const std::vector<int> &prColaboradores,
                            TInconsistencias_JOV &prLista);
//! Reads the stored vouchers of the month.
TValesDoMes LeValesDoMes(int prEmpresa, int prCompetencia, const std::vector<int> &prColaboradores);

//! The employee's share of a transport voucher total: 6 % of the monthly base, at most the total.
Currency ParteColaboradorTransporte(Currency prSalarioBase, Currency prTotal);

} // namespace folha
