#pragma once
// Stored payrolls read back as payslips: each employee's items with their description and nature,
// the totals, bases and taxes, and the accounting posted for them. Every payroll kind answers in
// these terms, so that the commands print any of them alike. The normal payroll's month is read in
// pages of employees, so that a large company costs no more memory than a page.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

struct ItemHolerite {
    int verba = 0;
    std::string descricao;
    std::string natureza; //!< "provento", "desconto", "base" or "informativo"
    Currency referencia, valor;
};

//! One payroll month of a vacation: its days and its share of the vacation's taxes.
struct MesFerias {
    int competencia = 0;
    Currency dias, inss, irrf, fgts;
};

//! What a vacation receipt adds to the payslip: the acquisition period, the enjoyment, the days sold,
//! the payment date and the payroll months.
struct FeriasHolerite {
    TDateTime aquisitivo_inicio, aquisitivo_fim, inicio, fim, pagamento; //!< null when not stored
    int dias = 0, abono_dias = 0;
    std::vector<MesFerias> meses;
    //! The 13th-salary advance paid with the vacation: its FGTS base and deposit (0 without an advance).
    //! The receipt's own FGTS is the vacation's; the advance's is deposited as the advance's.
    Currency base_fgts_13, fgts_13;
};

//! One taker's share of a payslip split among service takers: its items and figures.
struct ParcelaTomadorHolerite {
    int ordem = 0;            //!< the taker row's order
    std::string tomador;      //!< the taker's name (the cost centre's when the taker has none)
    std::string centro_custo; //!< the cost centre's classification
    std::vector<ItemHolerite> itens;
    Currency proventos, descontos, liquido, base_inss, inss, base_irrf, irrf, base_fgts, fgts;
};

//! The convocation an intermittent payslip pays: its code, service period, payment date and the hours
//! paid (the references of the hour items).
struct ConvocacaoHolerite {
    int codigo = 0;
    TDateTime inicio, fim, pagamento;
    Currency horas;
};

//! Earnings, discounts and taxes of a month's payrolls, as a complementary payslip compares them.
struct FigurasDoMes {
    Currency proventos, descontos, inss, irrf, fgts;
};

//! One instalment of a complementary payslip paid in instalments: its share of the payslip's figures.
struct ParcelaComplementarHolerite {
    int parcela = 0, acordo = 0;
    TDateTime pagamento;
    Currency proventos, descontos, liquido, inss, irrf, fgts;
};

//! What a complementary payslip adds: its payment date, what the month's earlier payrolls paid (the
//! normal payroll and the complementary ones paid before it) and the month calculated again (the earlier
//! ones plus this payslip's differences); and, when it is paid in instalments, the instalments in order.
struct ComplementarHolerite {
    TDateTime pagamento;
    FigurasDoMes anterior, recalculado;
    std::vector<ParcelaComplementarHolerite> parcelas;
};

//! What a one-off payslip adds: its type, payment date and income tax, profit sharing's taxed apart with
//! the tax withheld on the earlier payments of the type in the year.
struct AvulsaHolerite {
    int tipo = 0;
    std::string descricao;
    TDateTime pagamento;
    bool plr = false;
    Currency base_irrf, irrf, irrf_anterior_no_ano;
};

//! What a salary-advance payslip adds: its date, form, the percentage or amount asked, whether the
//! employee's fixed advance applied, and its income tax with the deduction kind used.
struct AdiantamentoHolerite {
    TDateTime data;
    std::string forma; //!< "percentual", "valor", "proporcional"
    Currency percentual_ou_valor;
    bool fixo = false;
    Currency base_irrf, irrf;
    std::string deducao; //!< "legal" or "simplificado"
};

struct Holerite {
    int codcol = 0;
    std::string nome;
    std::string tipo; //!< pay type, with the category where there is one ("mensalista, aprendiz"), in every kind
    //! The payroll kind's own name for its payslips ("13º salário", "Folha intermitente"); empty for the
    //! normal payroll and the vacation receipt.
    std::string folha;
    int dependentes_ir = 0;
    std::vector<ItemHolerite> itens;
    //! `base_irrf` is the taxable income before the deductions (INSS, dependants, the simplified discount),
    //! as the normal payroll shows it, in every kind.
    Currency proventos, descontos, liquido, base_inss, inss, base_irrf, irrf, base_fgts, fgts;
    //! The IRRF base after the deductions, the one the table was applied to, where the kind shows it (the
    //! vacation receipt, the intermittent payslip).
    std::optional<Currency> base_irrf_liquida;
    std::optional<int> avos; //!< the 13th-salary kinds: the months of the year counted (0-12)
    std::optional<FeriasHolerite> ferias; //!< a vacation receipt
    //! A payroll stored per service taker: the shares, in taker order (the payslip is their sum).
    std::vector<ParcelaTomadorHolerite> tomadores;
    std::optional<ConvocacaoHolerite> convocacao; //!< an intermittent payslip: one per convocation
    std::optional<ComplementarHolerite> complementar; //!< a complementary payslip
    std::optional<AvulsaHolerite> avulsa;             //!< a one-off payslip
    std::optional<AdiantamentoHolerite> adiantamento; //!< a salary-advance payslip
};

//! Which stored payslips of a company's month a reading covers: every one, or only the employees listed.
struct SelecaoFolha {
    int competencia = 0, empresa = 0;
    bool todos = true;
    std::vector<int> colaboradores; //!< when not `todos`: the employees, in code order
    bool apenas_tomadores = false;  //!< only the employees whose payroll is stored per service taker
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

//! Where a kind's stored payslips are kept. The header, item and link tables share the company, employee
//! and month columns; `termo` narrows the rows of all three.
struct TabelasDaFolha {
    std::string cabecalho; //!< header table
    std::string mes;       //!< month column
    std::string termo;     //!< " and ..." on header, item and link rows; empty for none
    std::string ordem;     //!< the header index's columns, so that a page of codes is read by the index
    //! The header's INSS base, INSS, IRRF base, IRRF, FGTS base and FGTS (columns of F).
    std::string bases;
    std::string liquido; //!< the stored net (a column of F); empty: earnings less discounts
    std::string avos;    //!< the months of the year counted (an expression on F); empty: none
    std::string itens, item_referencia, item_valor; //!< item table and its columns
    std::string vinculos; //!< suffix of the entries' link tables (TOL_QRHF_EMP_TCALC_<suffix>, ...)
    std::string tipo;     //!< the kind's own name for its payslips (`Holerite::folha`); empty: none
    std::string cabecalho_termo; //!< " and ..." on header rows only (rows of the table that are no payslip)
    bool tomadores = false;      //!< the month may be stored per service taker too (the normal payroll)
    //! The tables of the shares when the month may be stored per service taker too (null with `tomadores`:
    //! the normal payroll's shares).
    const TabelasDaFolha *por_tomador = nullptr;
    //! The IRRF base after the deductions (an expression on F) where the kind shows it; empty: none.
    std::string base_irrf_liquida{};
    //! Shares' tables whose every share repeats the employee's whole IRRF base (an expression of F): the
    //! payslip's IRRF base is that, not the sum of the shares'. Empty: the shares' bases add up.
    std::string base_irrf_do_colaborador{};
};

//! The normal payroll's tables.
const TabelasDaFolha &TabelasFolhaNormal();
//! The tables of the normal payroll's shares per service taker (headers, items and their postings' links).
const TabelasDaFolha &TabelasFolhaTomador();
//! The termination previews' tables (per employee, or per service-taker share), the month being the preview
//! request's termination month. A preview posts nothing: its readings find no accounting.
const TabelasDaFolha &TabelasPreviaRescisao();

//! Reads a kind's stored payslips of the selection from the current connection a page of employees at a
//! time (the time grows with the employees stored, the memory with a page), handing each payslip to
//! `visita` (when given) in code order. Returns the totals of the payslips read.
TotaisFolha LeFolhaGravada(const TabelasDaFolha &tabelas, const SelecaoFolha &selecao, const VisitaHolerite &visita);
//! The normal payroll's.
TotaisFolha LeFolhaGravada(const SelecaoFolha &selecao, const VisitaHolerite &visita);

//! The taker of each share of the company's employees stored per service taker, by employee and order (the
//! latest entry of the order up to the month prRef): the taker's name (the cost centre's when it has none)
//! and its cost centre.
std::map<std::pair<int, int>, std::pair<std::string, std::string>> TomadoresDasParcelas(int prEmp, int prRef);

//! The accounting entries of stored results, through their links.
struct TLancamentosGravados {
    Currency debito, credito;
    int lancamentos = 0;
    //! Adds the entries of another set of stored results (a kind's shares per service taker).
    TLancamentosGravados &operator+=(const TLancamentosGravados &o) {
        debito += o.debito;
        credito += o.credito;
        lancamentos += o.lancamentos;
        return *this;
    }
};
//! The entries now in the ledger of the kind's stored results of the company's months [de, ate], all
//! that the kind posts (`termo` left aside: the advances paid with a vacation too).
TLancamentosGravados LancamentosGravados(const TabelasDaFolha &tabelas, int empresa, int de, int ate);

//! Whether the company's parameters of the month keep the references in hours (hh.mm), items or not.
bool EmpresaComReferenciaEmHoras(int empresa, int competencia);
//! The pay items whose references the company keeps in hours (hh.mm) in the month: those of the hours
//! reference kind when the company's parameters of the month say so, else none.
std::set<int> VerbasComReferenciaEmHoras(int empresa, int competencia);
//! Two references of one pay item added up: as hours (8.30 + 0.45 = 9.15) when `horas`, else as numbers.
Currency SomaReferencias(Currency a, Currency b, bool horas);

//! How many employees of the selection have the kind stored.
int ContaFolhaGravada(const TabelasDaFolha &tabelas, const SelecaoFolha &selecao);

} // namespace folha
