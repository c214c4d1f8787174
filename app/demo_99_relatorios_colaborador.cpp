// Demo section: the employee reports of the payroll office. The net-pay listing of January 2026 by bank,
// as the payments to the banks are made from it (its total per bank is the net of those workers'
// payslips), the 13th-salary averages of three employees, the one-third report of the demo's vacations,
// and a small annual plan for 2025 (the monthly salary, the
// earnings and the net pay of the stored payrolls) evaluated, stored and read back as the company's total.
#include "Command.h"
#include "ConsultaAnualPlano.h"

#include "platform/StringUtils.h"
#include "reports/uCalcRel1_3Ferias.h"
#include "reports/uCalcRelMedias.h"
#include "reports/uRelLiqFolDBMGR.h"

#include <iostream>
#include <map>
#include <memory>

namespace folha::app {
namespace demo_relatorios_colaborador {

// Reads the listing's rows one by one and sums them in a map keyed by bank code, so the banks
// print in ascending code whatever order the rows come in. When the manager finds no rows, the
// section says so and reads nothing.
void ListagemPorBanco() {
    std::unique_ptr<TRelLiqFolMgr> m(TRelLiqFolMgr::CreateMgr(nullptr));
    const bool achou = m->GetSQlLiquidoFolha(nullptr, TTipoComboOrdenacao::coCodigo, "BDCODEMP = 1", "", "",
                                             TTipoComboCalc::ccFolhaNormal, 202601, "", "", true, true, false,
                                             TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", "", "", "", true,
                                             true, "0", "", "", false, false);
    if (!achou) {
        std::cout << "  (nenhuma folha normal gravada em 01/2026)\n";
        return;
    }
    struct Total {
        std::string nome;
        Currency valor;
        int n = 0;
    };
    std::map<int, Total> porBanco;
    for (m->First(); !m->Eof(); m->Next()) {
        // A null bank becomes key 0, which gathers the workers without a bank in one group; being
        // the lowest key used for them, it is printed with "-" in place of a code.
        const int banco = m->FN("BDCODBAN").IsNull() ? 0 : m->FN("BDCODBAN").AsInteger();
        // The first row of a bank creates its entry, with a count of 0; later rows add to the same
        // one.
        Total &t = porBanco[banco];
        t.nome = banco == 0 ? "Sem banco cadastrado" : m->FN("BDNOMBAN").AsString();
        t.valor += m->FN("LIQ").AsCurrency();
        ++t.n;
    }
    std::cout << "  Listagem de líquidos de 01/2026 por banco (empresa 1)\n";
    Currency geral;
    for (const auto &[banco, t] : porBanco) {
        std::cout << "    " << Coluna(banco == 0 ? "-" : std::to_string(banco), 4) << Coluna(t.nome, 40)
                  << Coluna(std::to_string(t.n) + " trabalhador(es)", 20) << t.valor.ToString(2) << "\n";
        // The grand total adds the totals just printed instead of querying again, so it agrees
        // with the lines above it.
        geral += t.valor;
    }
    std::cout << "    Total geral " << geral.ToString(2) << "\n";
    std::cout << "  (folha liquidos --competencia 202601 --quebra banco --json lista cada trabalhador)\n";
}

void Medias13() {
    // The owner is declared before the calculation so that it is destroyed after it.
    TComponent owner;
    std::unique_ptr<TCalcRelMedias> c(TCalculo::Create<TCalcRelMedias>(&owner));
    std::cout << "\n  Médias de variáveis do 13º salário de 2025 (as que o 13º de 12/2025 pagou no item 311)\n";
    // The filters are SQL conditions, on the company and on three employees; the sum starts anew
    // for each employee returned.
    for (const TMediasColaborador &m : c->Relatorio(202512, "13", "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)")) {
        Currency soma;
        std::cout << "    Colaborador " << m.codcol << " - " << m.nome << "\n";
        for (const TMediaVerba &v : m.medias) {
            std::cout << "      verba " << Coluna(std::to_string(v.verba), 6)
                      << Coluna(std::to_string(v.meses) + " meses", 10) << v.valor.ToString(2) << "\n";
            soma += v.valor;
        }
        std::cout << "      total " << soma.ToString(2) << "\n";
    }
    std::cout << "  (folha medias --competencia 202512 --tipo 13 --json)\n";
}

void TercoFerias() {
    TComponent owner;
    std::unique_ptr<TCalcRel1_3Ferias> calculo(TCalculo::Create<TCalcRel1_3Ferias>(&owner));
    TCalcRel1_3Ferias &rel = *calculo;
    // The month is set, the vacations are selected and then calculated, in this order; Periodos is
    // read after that.
    rel.SetCompetenciaRelatorio(202602);
    rel.Select_Calc(202602, "BDCODEMP = 1", "");
    rel.Calcula1_3Ferias();
    std::cout << "\n  Terço de férias das férias da demonstração (gozo de 03/2020 a 02/2026)\n";
    if (rel.Periodos().empty())
        std::cout << "    (nenhuma férias com verbas gravadas)\n";
    // The difference is due less paid: 1,000.00 due and 900.00 paid print 100.00, and a negative
    // figure means more was paid than due.
    for (const TPeriodo1_3Ferias &p : rel.Periodos())
        std::cout << "    Colaborador " << Coluna(std::to_string(p.codcol), 4) << FormatDateTime("dd/mm/yyyy", p.ini)
                  << " a " << FormatDateTime("dd/mm/yyyy", p.fim) << "  devido " << p.devido.ToString(2) << "  pago "
                  << p.pago.ToString(2) << "  diferença " << (p.devido - p.pago).ToString(2) << "\n";
    std::cout << "  (folha terco-ferias --competencia 202602 --json)\n";
}

void PlanoAnual() {
    // The plan is stored before it is run because ExecutaPlano receives its number, 99, and not
    // its lines.
    GravaPlano(99, {{1, "Salário do mês", "salmes"}, {2, "Proventos", "PROVENTOS"}, {3, "Líquido", "LIQUIDO"}});
    std::cout
        << "\n  Consulta anual configurável de 2025, plano 99 (salário, proventos e líquido), total da empresa 1\n";
    PedidoPlano p;
    p.ano = 2025;
    p.plano = 99;
    // Both ends are year and month in one number, so 202501 to 202512 covers the twelve months of
    // the year in p.ano.
    p.de = 202501;
    p.ate = 202512;
    p.empresa = 1;
    p.porEmpresa = true;
    ExecutaPlano(p);
}

void ShowRelatoriosColaborador() {
    ListagemPorBanco();
    Medias13();
    TercoFerias();
    PlanoAnual();
}

// Being an object at namespace scope, it is built before main runs, which is how the section is
// handed over without a call from here.
RegisterDemoSection section{
    99, "Relatórios de colaboradores: líquidos por banco, médias do 13º, terço de férias e consulta anual",
    ShowRelatoriosColaborador};

} // namespace demo_relatorios_colaborador
} // namespace folha::app
