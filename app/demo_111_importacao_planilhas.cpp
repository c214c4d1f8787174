// Demo section: the launch spreadsheet of 02/2026. A plan of three pay items (overtime 50 %, absences,
// commissions) is laid out, the spreadsheet exported and typed with the values of
// db/demo/planilha_lancamentos_202602.csv (one of them unreadable), imported and its review printed; the
// review is written and read back from the launch sheet and the absence days. With the company's items of
// the absence register (db/demo/passos/111_faltas_registradas.sql) Carlos's February is calculated again
// and its payslip printed: his two absences and the weekly rests they take away discounted. Then the
// section imports the health-plan bill of db/demo/fatura_plano_saude_202602.csv and prints the
// co-participation it stores. Everything the section writes to the database is rolled back at its end: the
// demo's stored February stays as it was.
#include "Command.h"
#include "FolhaGravada.h"

#include "interchange/imports/uImportacaoPlanilhaLancamentoXLSDBMgr.h"
#include "interchange/imports/uImportacaoPlanilhaPlanosSaudeXLSDBMgr.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace folha::app {
namespace demo_importacao_planilhas {

namespace fs = std::filesystem;

//! The typed cells: (employee, pay item) -> text.
std::map<std::pair<int, int>, std::string> Digitados() {
    std::map<std::pair<int, int>, std::string> r;
    std::ifstream f(PastaDoProjeto("db/demo") + "/planilha_lancamentos_202602.csv");
    for (std::string l; std::getline(f, l);) {
        if (l.empty() || l[0] == '#')
            continue;
        const std::vector<std::string> c = SplitString(l, ';');
        if (c.size() >= 3)
            r[{std::stoi(c[0]), std::stoi(c[1])}] = c[2];
    }
    return r;
}

//! Carlos's February calculated again on the section's own transaction, with what it imported, and his
//! payslip printed from the stored rows.
void MostraHoleriteDeFevereiro() {
    TComponent dono;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&dono));
    calculo->SetInconsistencia(&lista);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    filtro.wRecalcula = true;
    calculo->Select_Calc(&dono, 202602, "BDCODEMP = 1", "BDCODCOL = 2", nullptr, filtro, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*calculo, 1);
    calculo->FreeCalc();
    for (const TInconsistencia &i : lista.Itens())
        if (i.Tipo == TTipoInconsistencia::tiErro)
            std::cout << "    Erro: " << i.Texto << "\n";
    TipoDeFolha("normal")->LeHolerites(SelecaoFolha{202602, 1, false, {2}}, [](const Holerite &h) {
        std::cout << "\n" << HoleriteTexto(h, 202602);
    });
}

void ShowImportacao() {
    TConexao &con = *ConexaoAtual();
    const fs::path pasta = fs::path(con.Database()).parent_path() / "planilhas";
    fs::create_directories(pasta);
    const std::string arquivo = (pasta / "lancamentos_202602.csv").string();
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        con.Execute("insert into QRH_BASE_TPLANOLPLALANC values (9001, 'Lançamentos da demonstração')");
        const int verbas[] = {7, 12, 6};
        for (int i = 0; i < 3; ++i)
            con.Execute("insert into QRH_BASE_TPLANOLPLALANC_ITEM values (9001, ?, ?)",
                        {Variant(i + 1), Variant(verbas[i])});
        const int layout = TExpPlanLancamentoMGR::RegistraExportacao(1, 1, 202602, 9001, 0, arquivo);
        // The spreadsheet as `folha exportar planilha` writes it, with the typed cells.
        const auto digitados = Digitados();
        {
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            f << "1 - Metalúrgica Boa Vista Ltda;Leiaute nº: " << layout << ";Colunas adicionais: 0;\n"
              << "Competência: 02/2026;\nCódigo;Nome;7 - Horas extras 50%;12 - Faltas;6 - Comissões;\n";
            const TQueryResult cols = con.Query(
                "select BDCODCOL, BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL <= 6 order by 1");
            for (const auto &r : cols.rows) {
                const int c = r[0].AsInteger();
                f << c << ";" << r[1].AsString() << ";";
                for (int v : verbas) {
                    const auto it = digitados.find({c, v});
                    f << (it == digitados.end() ? "" : it->second) << ";";
                }
                f << "\n";
            }
            f << "Total de colaboradores: " << cols.rows.size() << ";\n";
        }
        TRecordingDialogs dialogos;
        const DialogsGuard guarda(dialogos);
        TImportacaoPlanilhaLancamentoXLSDBMgr mgr;
        mgr.Inicializa();
        mgr.SetArquivo(arquivo);
        mgr.Execute();
        std::cout << "  Planilha " << arquivo << " (leiaute " << layout << "): " << mgr.FCelulas
                  << " célula(s) lida(s)\n";
        for (TDAOFactory *d : mgr.FListaDAO)
            if (!mgr.Nodo(d).FDescricaoTreeViewImportacao.empty())
                std::cout << "    " << mgr.Nodo(d).FDescricaoTreeViewImportacao << ": "
                          << (mgr.Nodo(d).FAgregados.empty() ? d->RecordCount()
                                                             : mgr.Nodo(d).FAgregados[0]->RecordCount())
                          << " linha(s)\n";
        const auto &itens = mgr.Inconsistencias().Itens();
        for (size_t i = 0; i < itens.size(); ++i)
            std::cout << "    Linha " << mgr.FLinhaInconsistencia.at(i) << ": " << itens[i].Texto << "\n";
        if (const std::string erro = mgr.Grava(); !erro.empty())
            throw EDatabaseError("A importação não foi gravada: " + erro);
        std::cout << "  Gravado (folha importar planilha --arquivo ARQUIVO --sim faz o mesmo):\n";
        for (const auto &r : con.Query("select P.BDCODCOL, P.BDCODVER, V.BDDESCVER, P.BDREFLANC, P.BDVALLANC from "
                                       "QRHF_EMP_TPLANLANC P join QRH_BASE_TVERBAS V on V.BDCODVER = P.BDCODVER where "
                                       "P.BDCOMPLANC = 202602 and P.BDCODTIPO = 204 order by 1, 2")
                                 .rows)
            std::cout << "    colaborador " << r[0].AsInteger() << ", " << r[2].AsString() << ": referência "
                      << r[3].AsCurrency().ToString() << ", valor " << r[4].AsCurrency().ToString() << "\n";
        for (const auto &r : con.Query("select BDCODCOL, BDDATAFAL from QRH_EMP_TFALTAS_ITENS where BDREFFAL = 202602 "
                                       "and BDCODTIPO = 204 order by 1, 2")
                                 .rows)
            std::cout << "    colaborador " << r[0].AsInteger() << ", falta em "
                      << FormatDateTime("dd/mm/yyyy", r[1].AsDateTime()) << "\n";
        // The absence days are discounted by the company's items of the absence register.
        {
            std::ifstream f(PastaDoProjeto("db/demo/passos") + "/111_faltas_registradas.sql");
            std::stringstream texto;
            texto << f.rdbuf();
            con.ExecuteScript(texto.str(), "111_faltas_registradas.sql");
        }
        std::cout << "\n  Fevereiro de Carlos calculado de novo com a planilha (folha calcular --competencia 202602 "
                     "--colaborador 2 --recalcular):\n";
        MostraHoleriteDeFevereiro();
        std::cout << "\n";
        // The health-plan bill of February (db/demo/fatura_plano_saude_202602.csv, one amount a line): the
        // co-participation of agreement 3 of operator 12 in plan 1.
        TImportacaoPlanilhaPlanosSaudeXLSDBMgr plano;
        plano.Inicializa();
        plano.SetArquivo(PastaDoProjeto("db/demo") + "/fatura_plano_saude_202602.csv");
        plano.FTipoImpPlanSaude = 1;
        plano.FEmpresa = 1;
        plano.FReferencia = 202602;
        plano.FCodPlaConvSau = 1;
        plano.FCodOperadora = 12;
        plano.FCodConvenio = 3;
        plano.Execute();
        for (const std::string &l : plano.FSLColInsOuAlt)
            std::cout << "  " << l.substr(0, l.size() - 1) << "\n";
        for (const TInconsistencia &i : plano.Inconsistencias().Itens())
            std::cout << "    " << i.Texto << "\n";
        if (const std::string erro = plano.Grava(); !erro.empty())
            throw EDatabaseError("A fatura não foi gravada: " + erro);
        std::cout << "  Coparticipações gravadas (folha importar plano-saude --leiaute 1 ... faz o mesmo):\n";
        for (const auto &r :
             con.Query("select BDCODCOL, 0, BDVALORCOPARCOL from QRHM_EMP_COPAR_COL where BDREF = 202602 "
                       "union all select BDCODCOL, BDCODDPN, BDVALORCOPARDEP from QRHM_EMP_COPAR_DEP "
                       "where BDREF = 202602 order by 1, 2")
                 .rows)
            std::cout << "    colaborador " << r[0].AsInteger()
                      << (r[1].AsInteger() ? ", dependente " + std::to_string(r[1].AsInteger()) : std::string()) << ": "
                      << r[2].AsCurrency().ToString() << "\n";
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    TDAOFactory::ExecutaScriptTrans_Rollback();
}

RegisterDemoSection section{111, "Importação de planilhas de lançamentos", ShowImportacao};

} // namespace demo_importacao_planilhas
} // namespace folha::app
