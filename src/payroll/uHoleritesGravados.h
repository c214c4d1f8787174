#pragma once
// Stored payrolls read back as payslips: each employee's items with their description and nature,
// the totals, bases and taxes, and the accounting posted for them. Every payroll kind answers in
// these terms, so that the commands print any of them alike. The normal payroll's month is read in
// pages of employees, so that a large company costs no more memory than a page.
#include "platform/Currency.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folha {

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
    std::optional<int> avos; //!< the 13th-salary kinds: the months of the year counted (0-12)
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
    void Soma(const TotaisFolha &o);
};

//! Hands each payslip read to the visitor, in employee order.
using VisitaHolerite = std::function<void(const Holerite &)>;

//! The pay type with the category, as the demo lists the contracts.
std::string TipoDoContrato(int tipo_colaborador, int classe, bool intermitente);

//! The nature of a pay item from its kind (0 earning, 1 discount, 2 and 3 informative) and
//! classification: an informative system item ("9.") is a base or an employer amount ("base").
std::string NaturezaDaVerba(int tipo_codver, const std::string &classificacao);

//! The dependants for IR in the month of each payslip of a page (payslips of the selection in code order).
void ContaDependentesIR(const SelecaoFolha &selecao, std::vector<Holerite> &pagina);

//! Reads the stored normal payroll of the selection from the current connection a page of employees at
//! a time (the time grows with the employees stored, the memory with a page), handing each payslip to
//! `visita` (when given) in code order. Returns the totals of the payslips read.
TotaisFolha LeFolhaGravada(const SelecaoFolha &selecao, const VisitaHolerite &visita);

//! How many employees of the selection have the normal payroll stored.
int ContaFolhaGravada(const SelecaoFolha &selecao);

} // namespace folha
