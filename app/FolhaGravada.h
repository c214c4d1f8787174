#pragma once
// The stored normal payroll of a month read back for the host: each employee's payslip (items with
// their description and nature, totals and bases) and the month's accounting, as `folha calcular`,
// `folha holerite` and the demo print it, in text or in the JSON object they share. A month is read in
// pages of employees and printed as it is read, so that a large company costs no more per employee.
#include "platform/Currency.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace folha::app {

struct ItemHolerite {
    int verba = 0;
    std::string descricao;
    std::string natureza; //!< "provento", "desconto", "base" or "informativo"
    Currency referencia, valor;
};

struct Holerite {
    int codcol = 0;
    std::string nome;
    std::string tipo; //!< pay type, with the category where there is one ("mensalista, aprendiz")
    int dependentes_ir = 0;
    std::vector<ItemHolerite> itens;
    Currency proventos, descontos, liquido, base_inss, inss, base_irrf, irrf, base_fgts, fgts;
};

//! One entry of a run's inconsistency list, as the host reports it.
struct InconsistenciaHost {
    int colaborador = 0; //!< 0: not about one employee
    int verba = 0;       //!< 0: not about one pay item
    std::string mensagem;
};

//! Which stored payslips of a company's month a reading covers: every one, or only the employees listed.
struct SelecaoFolha {
    int competencia = 0, empresa = 0;
    bool todos = true;
    std::vector<int> colaboradores; //!< when not `todos`: the employees, in code order
};

//! The totals of the payslips read, with the accounting entries posted for them.
struct TotaisFolha {
    int colaboradores = 0;
    Currency proventos, descontos, liquido, inss, irrf, fgts;
    Currency debito, credito;
    void Soma(const Holerite &h);
    void Soma(const TotaisFolha &o) {
        colaboradores += o.colaboradores;
        proventos += o.proventos;
        descontos += o.descontos;
        liquido += o.liquido;
        inss += o.inss;
        irrf += o.irrf;
        fgts += o.fgts;
        debito += o.debito;
        credito += o.credito;
    }
};

//! The pay type with the category, as the demo lists the contracts.
std::string TipoDoContrato(int tipo_colaborador, int classe, bool intermitente);

//! The nature of a pay item from its kind (0 earning, 1 discount, 2 and 3 informative) and
//! classification: an informative system item ("9.") is a base or an employer amount ("base").
std::string NaturezaDaVerba(int tipo_codver, const std::string &classificacao);

//! Reads the stored payroll of the selection from the current connection a page of employees at a time
//! (the time grows with the employees stored, the memory with a page), handing each payslip to `visita`
//! (when given) in code order. Returns the totals of the payslips read.
TotaisFolha LeFolhaGravada(const SelecaoFolha &selecao, const std::function<void(const Holerite &)> &visita);

//! How many employees of the selection have the payroll stored.
int ContaFolhaGravada(const SelecaoFolha &selecao);

//! Writes the JSON object of the commands as it reads the selection: `calculados` is the number of
//! employees the run calculated (for a reading: those shown), `sem_valores` those a run calculated with
//! nothing to store (a reading leaves it out). Money with two decimals. Nothing reaches `saida` unless
//! the whole object was read (it is gathered in a temporary file).
void EscreveFolhaJson(std::ostream &saida, const SelecaoFolha &selecao, int calculados,
                      const std::vector<InconsistenciaHost> &lista, std::optional<int> sem_valores = std::nullopt);

//! The JSON object of payslips already read (a stored payroll other than the normal one, named by
//! `folha`): the same employees' objects and totals as EscreveFolhaJson, without accounting.
void EscreveHoleritesJson(std::ostream &saida, const std::string &folha, int competencia, int empresa,
                          const std::vector<Holerite> &holerites);

//! The payslip of one employee, in text.
std::string HoleriteTexto(const Holerite &h, int competencia);

//! The totals of the payroll (earnings, discounts, net, taxes, accounting) in a few text lines.
std::string ResumoTexto(const TotaisFolha &totais);

} // namespace folha::app
