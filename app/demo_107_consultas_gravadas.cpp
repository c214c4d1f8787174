// Demo section: the stored payrolls consulted. The demo company's tree of 01/2026 with the totals of its
// company node beside those of its payslips, the bases of one stored employee's month, and one
// employee's 2025 overtime card, kept from the overtime the stored payrolls of 2025 paid, filtered by year
// with its TOTAL line.
#include "Command.h"

#include "payroll/uHoleritesGravados.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "screens/consultations/uConsultaBases.h"
#include "screens/consultations/uConsultaFichas_Treeview.h"
#include "screens/consultations/uConsultaFolhaNormal_Treeview.h"
#include "screens/consultations/uDigitacao_Padrao_Ficha_Folha.h"

#include <iostream>

namespace folha::app {
namespace demo_consultas_gravadas {

std::string Linha(const std::vector<TCelulaVisao> &celulas) {
    std::string s;
    for (const TCelulaVisao &c : celulas)
        if (!Trim(c.texto).empty())
            s += (s.empty() ? "" : " | ") + Trim(c.texto);
    return s;
}

void Arvore(TfrConsultaFolhaNormal_Treeview &t) {
    const TNoVisao &emp = t.tvGrupos.nos.at(0);
    std::cout << "  Árvore: " << emp.texto << " (" << emp.filhos.size() << " colaboradores)\n";
    for (size_t i = 0; i < emp.filhos.size() && i < 3; ++i)
        std::cout << "    " << emp.filhos[i].texto << " > " << emp.filhos[i].filhos.at(0).texto << "\n";
    if (emp.filhos.size() > 3)
        std::cout << "    ...\n";
    t.SelecionaNo(emp.chave);
    std::cout << "  Totais da empresa: proventos " << Trim(t.pnProventos.Caption) << ", descontos "
              << Trim(t.pnDescontos.Caption) << ", líquido " << Trim(t.pnTotal.Caption) << "\n"
              << "    INSS base " << Trim(t.lbBINSS.Caption) << " / valor " << Trim(t.lbVInss.Caption) << "; FGTS base "
              << Trim(t.lbBFGTS.Caption) << " / valor " << Trim(t.lbVFGTS.Caption) << "; IRRF base "
              << Trim(t.lbBIRRF.Caption) << " / valor " << Trim(t.lbVIRRF.Caption) << "\n";
    const TotaisFolha h = LeFolhaGravada(SelecaoFolha{202601, 1, true, {}}, nullptr);
    const bool iguais = h.proventos == t.wProventos && h.descontos == t.wDescontos && h.inss == t.wINSS &&
                        h.irrf == t.wIRRF && h.fgts == t.wFGTS;
    std::cout << "  Holerites do mês (folha holerite): proventos " << h.proventos.ToString(2) << ", descontos "
              << h.descontos.ToString(2) << ", INSS " << h.inss.ToString(2) << ", IRRF " << h.irrf.ToString(2)
              << ", FGTS " << h.fgts.ToString(2) << " -> " << (iguais ? "iguais à árvore" : "DIFERENTES da árvore")
              << "\n";
}

void Bases(TfrConsultaFolhaNormal_Treeview &t) {
    const TNoVisao &col = t.tvGrupos.nos.at(0).filhos.at(0);
    const TNoVisao &mes = col.filhos.at(0);
    t.SelecionaNo(mes.chave);
    TfrConsultaBases b;
    b.SetListaObj({&t.FListaBases, int(TTipoBase::baseINSS), &t.FValDep});
    std::cout << "  Consulta de Bases de " << col.texto << ", " << mes.texto << ":\n";
    for (const auto &[nome, lista] : {std::pair{"INSS", &b.lvINSS}, std::pair{"IRRF", &b.lvIRRF}}) {
        std::cout << "    " << nome << ":\n";
        for (const TLinhaConsultaBases &l : *lista)
            std::cout << "      " << Coluna(Trim(l.Verba), 6) << " " << Coluna(l.Descricao, 38) << " " << l.Valor
                      << "\n";
    }
}

void FichaHorasExtras() {
    // The employee whose stored payrolls of 2025 paid the most overtime (items 7 and 8).
    const auto r = ConexaoAtual()->Query(
        "select first 1 I.BDCODCOL from QRHF_EMP_TVERBAFN I where I.BDCODEMP = 1 and I.BDREFFN between 202501 and "
        "202512 and I.BDCODVER in (7, 8) group by I.BDCODCOL order by sum(I.BDVALVFN) desc, I.BDCODCOL");
    const int col = r.rows.empty() ? 1 : r.rows[0][0].AsInteger();
    TfrDigitacaoFichaVerba entrada(nullptr, true);
    entrada.edCODEMP.Text = "1";
    entrada.edCODCOL.Text = std::to_string(col);
    entrada.edAno.Text = "2025";
    if (!entrada.Carrega())
        return;
    const auto itens = ConexaoAtual()->Query(
        "select BDCODVER, BDREFFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = ? and BDREFFN "
        "between 202501 and 202512 and BDCODVER in (7, 8) order by BDREFFN, BDCODVER",
        {Variant(col)});
    for (const auto &i : itens.rows)
        entrada.AlteraValor(i[0].AsInteger(), i[1].AsInteger(), i[2].AsCurrency().ToString(2));
    if (itens.rows.empty()) // paid outside the system: the clerk types the months
        for (const auto &[ref, valor] : {std::pair{202503, "250,00"}, std::pair{202504, "1.125,50"}})
            entrada.AlteraValor(7, ref, valor);
    // A value that is no number is refused and changes nothing.
    entrada.AlteraValor(7, 202505, "cem reais");
    entrada.spOKClick();
    std::cout << "  Ficha de horas extras de 2025 do colaborador " << col << " gravada ("
              << entrada.Ficha()->Lista().Count() << " meses e verbas).\n";
    TfrConsultaFichaHETreeview c;
    c.FormCreate();
    c.spFiltrarClick();
    c.wFrFiltroFichas->edCODEMP.Text = "1";
    c.wFrFiltroFichas->edCODEMPExit();
    c.wFrFiltroFichas->edCODCOLCON.Text = std::to_string(col);
    c.wFrFiltroFichas->edCODCOLCONExit();
    c.wFrFiltroFichas->edAno.Text = "";
    c.wFrFiltroFichas->spConfirmarClick(); // no year: refused
    c.wFrFiltroFichas->edAno.Text = "2025";
    c.wFrFiltroFichas->spConfirmarClick();
    c.FiltroFechado();
    std::cout << "  Filtro: " << c.pnFiltro.Caption << "\n";
    const TGradeVisao v = c.grGrid.Visao();
    for (const TLinhaVisao &l : v.linhas)
        std::cout << "    " << Linha(l.celulas) << "\n";
    std::cout << "    " << Linha(c.sgeTotais) << "\n";
}

void ShowConsultas() {
    class Dialogos : public TStderrDialogs {
    public:
        void ShowMessage(const std::string &t) override {
            std::cout << "  [mensagem] " << RenderMessageText(t) << "\n";
        }
        void ShowWarning(const std::string &t) override { std::cout << "  [aviso] " << RenderMessageText(t) << "\n"; }
    } dialogos;
    TContextoHost contexto;
    contexto.Dialogos = &dialogos;
    contexto.Empresa = 1;
    contexto.Referencia = 202601;
    ContextoHostGuard guard(contexto);
    TCampoTela empresa, referencia;
    empresa.Text = "1";
    referencia.Text = "01/2026";
    TfrConsultaFolhaNormal_Treeview t;
    {
        // As folha serve opens them: the tree, its totals and the bases read in one read-only snapshot.
        TLeituraConsulta leitura(ConexaoAtual());
        t.FormCreate();
        t.SetListaObj({&empresa, nullptr, &referencia, false, nullptr, nullptr});
        if (t.tvGrupos.nos.empty() || t.tvGrupos.nos[0].filhos.empty()) {
            std::cout << "  Sem cálculos gravados em 01/2026.\n";
            return;
        }
        Arvore(t);
        Bases(t);
        std::cout << "  Lidos numa transação somente de leitura: "
                  << (ConexaoAtual()->InReadOnlyTransaction() ? "sim" : "não") << "; uma gravação nela: ";
        try {
            ConexaoAtual()->Execute("update QRHF_EMP_TFOLHANORMAL set BDREFFN = BDREFFN where BDCODEMP = 1 and "
                                    "BDREFFN = 202601 rows 1");
            std::cout << "aceita\n";
        } catch (const EDatabaseError &e) {
            const std::string m = e.what();
            std::cout << "recusada (" << m.substr(0, m.find('\n')) << ")\n";
        }
    }
    FichaHorasExtras();
    std::cout
        << "  (folha serve: consulta-calculos.html, consulta-bases-simples.html e consulta-fichas.html; "
           "TfrConsultaFolhaNormal_Treeview, TfrConsultaBases, TfrConsultaFichaHETreeview, TfrDigitacaoFichaHE)\n";
}

RegisterDemoSection section{107, "Consultas gravadas", ShowConsultas};

} // namespace demo_consultas_gravadas
} // namespace folha::app
