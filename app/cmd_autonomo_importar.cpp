// `folha autonomo --importar --arquivo FILE [--layout] [--recalcular] [--json]`: the services of
// self-employed workers that a client sends as a CSV file (company; worker; document; service date;
// payment date; ISS %; value; cost centre), stored and calculated in one run. `--layout` prints the
// file's layout. The run prints the list of entries by line, the file's services with their stored
// calculation and the closing text. A stopped run leaves whole commits; the same file run again stores
// the lines again (replacing by document number) and calculates what is not calculated yet (all of it
// with --recalcular).
// Exit codes: 0 no entry in the list, 1 entries, 2 a file that does not exist or is not UTF-8, bad usage.
#include "Autonomo.h"
#include "Command.h"
#include "FalhaDoLote.h"
#include "ImportacaoTerminal.h"

#include "payroll/other/selfemployed/uImportacaoLanServTercCSVDBMgr.h"
#include "payroll/other/selfemployed/uServicosAutonomos.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <unistd.h>

namespace folha::app {
namespace cmd_autonomo_importar {

using Json = nlohmann::ordered_json;

//! A text of the system for a plain-text terminal: its line breaks ("\r") as new lines, no carets.
std::string Texto(const std::string &s) {
    std::string r = RenderMessageText(s);
    std::replace(r.begin(), r.end(), '\r', '\n');
    return r;
}

int Layout(bool json) {
    TImportacaoLanServTercCSVMgr mgr;
    TDAOFactory *campos = mgr.GetLayout();
    TDAOFactory *registros = mgr.GetRegistrosLayout();
    if (json) {
        Json lista = Json::array();
        for (campos->First(); !campos->Eof(); campos->Next())
            lista.push_back(Json{{"registro", campos->FieldByName("bdregistro").AsCurrency().ToString(0)},
                                 {"campo", campos->FieldByName("bdChave").AsInteger()},
                                 {"nome", campos->FieldByName("bdCampo").AsString()},
                                 {"significado", campos->FieldByName("bdSignificado").AsString()},
                                 {"observacao", campos->FieldByName("bdObservacao").AsString()}});
        registros->First();
        cmd_autonomo::Imprime(Json{{"layout", mgr.GetDescLayout()},
                                   {"observacao", mgr.GetObservacaoLayout()},
                                   {"registro", registros->FieldByName("Descricao").AsString()},
                                   {"campos", lista}});
        return 0;
    }
    std::cout << mgr.GetDescLayout() << "\n" << Texto(mgr.GetObservacaoLayout()) << "\n\n";
    for (campos->First(); !campos->Eof(); campos->Next()) {
        std::string obs = Texto(campos->FieldByName("bdObservacao").AsString());
        for (size_t p = 0; (p = obs.find('\n', p)) != std::string::npos; p += 5)
            obs.replace(p, 1, "\n    ");
        std::cout << campos->FieldByName("bdChave").AsInteger() << ". " << campos->FieldByName("bdCampo").AsString()
                  << " — " << campos->FieldByName("bdSignificado").AsString() << "\n    " << obs << "\n";
    }
    return 0;
}

//! The number of an entry "Linha N: ...".
int LinhaDaEntrada(const std::string &texto) {
    if (texto.rfind("Linha ", 0) != 0)
        return 0;
    return std::atoi(texto.c_str() + 6);
}

//! The file's services as stored, in the order the month taxes them.
std::vector<TServicoCalculado> ServicosDoArquivo(const TImportacaoLanServTercCSVMgr &mgr) {
    std::set<std::pair<int, int>> meses; // company, month
    std::set<std::tuple<int, int, int>> chaves;
    TConexao &con = *ConexaoAtual();
    for (const TChaveServicoLote &k : mgr.FServicosDoArquivo) {
        chaves.insert({k.CodEmp, k.CodTer, k.CodServ});
        const TQueryResult r =
            con.Query("select BDDATASERV from QRH_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ? "
                      "and BDCODSERV = ?",
                      {Variant(k.CodEmp), Variant(k.CodTer), Variant(k.CodServ)});
        if (!r.rows.empty() && !r.rows[0][0].IsNull()) {
            const TDateTime d = r.rows[0][0].AsDateTime();
            meses.insert({k.CodEmp, d.Year() * 100 + d.Month()});
        }
    }
    std::vector<TServicoCalculado> r;
    // The months read a page at a time: only the file's services are kept.
    for (const auto &[emp, mes] : meses)
        PercorreServicosGravados(emp, mes, {}, [&](const TServicoCalculado &s) {
            if (chaves.count({s.CodEmp, s.CodTer, s.CodServ}))
                r.push_back(s);
        });
    return r;
}

//! Runs the import on the current connection and prints it.
int Importa(const std::string &arquivo, bool recalcular, bool json) {
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TImportacaoLanServTercCSVMgr mgr;
    mgr.FArquivo = arquivo;
    mgr.FRecalcular = recalcular;
    {
        // The progress line (lines read, then services calculated) only on a terminal, on stderr.
        ProgressoTerminal progresso(isatty(STDERR_FILENO) != 0, "", true);
        mgr.FStatusProcesso = &progresso.status;
        mgr.Execute();
        mgr.FStatusProcesso = nullptr;
    }
    if (mgr.FArquivoNaoEncontrado)
        throw EDadosInvalidos("Arquivo não encontrado.");

    const std::vector<TServicoCalculado> servicos = ServicosDoArquivo(mgr);
    const TInconsistencias_JOV &lista = mgr.FInconsistencias_JOV;
    if (json) {
        Json entradas = Json::array();
        for (const TInconsistencia &i : lista.Itens())
            entradas.push_back(
                Json{{"linha", LinhaDaEntrada(i.Texto)}, {"tipo", TipoJson(i.Tipo)}, {"mensagem", i.Texto}});
        Json lidos = Json::array();
        for (const TServicoCalculado &s : servicos)
            lidos.push_back(cmd_autonomo::ServicoJson(s));
        cmd_autonomo::Imprime(Json{{"importacao",
                                    {{"arquivo", arquivo},
                                     {"lote", mgr.FCodigoLoteImportacao},
                                     {"linhas", mgr.FLinhas},
                                     {"servicos_gravados", mgr.FServicosGravados},
                                     {"servicos_calculados", mgr.FServicosCalculados},
                                     {"mensagem", mgr.FMensagemFinal}}},
                                   {"inconsistencias", entradas},
                                   {"servicos", lidos}});
    } else {
        for (const TInconsistencia &i : lista.Itens())
            std::cout << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << Texto(i.Texto) << "\n";
        std::cout << "Arquivo " << arquivo << ", lote " << mgr.FCodigoLoteImportacao << ": " << mgr.FLinhas
                  << " linha(s), " << mgr.FServicosGravados << " serviço(s) gravado(s), " << mgr.FServicosCalculados
                  << " calculado(s)";
        if (mgr.FServicosJaCalculados > 0)
            std::cout << ", " << mgr.FServicosJaCalculados
                      << " já calculado(s) (use --recalcular para calculá-los de novo)";
        std::cout << "\n";
        for (const TServicoCalculado &s : servicos)
            cmd_autonomo::ServicoTexto(s);
        std::cout << Texto(mgr.FMensagemFinal) << "\n";
    }
    return lista.Count() == 0 ? 0 : 1;
}

} // namespace cmd_autonomo_importar

int RunImportacaoAutonomos(const PedidoImportacaoAutonomos &p, const OpcaoBanco &prBanco) {
    if (p.layout)
        return cmd_autonomo_importar::Layout(p.json);
    if (p.arquivo.empty())
        throw EDadosInvalidos("Informe o arquivo dos serviços: folha autonomo --importar --arquivo ARQUIVO");
    prBanco.Valida();
    const std::string banco = prBanco.Caminho();
    const BancoAberto aberto(banco);
    RecusaBancoSomenteLeitura(banco, "nada foi importado");
    return cmd_autonomo_importar::Importa(p.arquivo, p.recalcular, p.json);
}

void MostraImportacaoAutonomos(const std::string &prArquivo) {
    cmd_autonomo_importar::Importa(prArquivo, false, false);
}

} // namespace folha::app
