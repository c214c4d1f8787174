#include "RescisoesRHWeb.h"

#include "CalculoFolha.h"
#include "Rescisao.h"

#include "payroll/normal/uRegistroRescisao.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha::app {

namespace {

struct Espera {
    int empresa = 0, arquivo = 0, registro = 0;
    TPedidoRescisao pedido;
    int trabalhados = 0, indenizados = 0;
};

//! The notice as the web HR sent it: worked when it has worked days (the days the Lei 12.506/2011 adds
//! to the 30 worked are indemnified, as `folha rescisao --aviso trabalhado` gives them), else indemnified
//! when it has indemnified days; without either, none when the employee resigned and indemnified when the
//! employer dismissed.
TAvisoRescisao AvisoDoRegistro(const Espera &e, const TMotivoRescisao &m) {
    if (e.trabalhados > 0)
        return TAvisoRescisao::Trabalhado;
    if (e.indenizados > 0)
        return TAvisoRescisao::Indenizado;
    return m.iniciativa == 0 || !m.avisoPrevio ? TAvisoRescisao::Dispensado : TAvisoRescisao::Indenizado;
}

void Marca(const Espera &e, int prStatus, const std::string &prMensagem) {
    ConexaoAtual()->Execute("update QRH_EMP_TRESCISAO_ZUBRA set BDSTATUS = ?, BDMENSAGEM = ? where BDCODEMP = ? and "
                            "BDCODARQ = ? and BDCODREG = ?",
                            {Variant(prStatus), Variant(prMensagem.substr(0, 1000)), Variant(e.empresa),
                             Variant(e.arquivo), Variant(e.registro)});
}

std::string Iso(TDateTime d) { return d.IsNull() ? std::string() : FormatDateTime("yyyy-mm-dd", d); }

} // namespace

nlohmann::ordered_json RegistraRescisoesRHWeb(bool prCalcula, const std::string &prBanco,
                                              const std::string &prFiltroEmpresas) {
    TConexao &con = *ConexaoAtual();
    std::string sql =
        "select BDCODEMP, BDCODARQ, BDCODREG, BDCODCOL, BDCODPRES, BDDATARESCISAO, BDDATAAVPREVIO, "
        "BDDATANOTIF, BDDIASTRABALHADOS, BDDIASINDENIZADOS from QRH_EMP_TRESCISAO_ZUBRA where BDSTATUS = 0";
    if (!prFiltroEmpresas.empty())
        sql += " and " + prFiltroEmpresas;
    std::vector<Espera> esperas;
    for (const auto &r : con.Query(sql + " order by BDCODEMP, BDCODARQ, BDCODREG").rows) {
        Espera e;
        e.empresa = r[0].AsInteger();
        e.arquivo = r[1].AsInteger();
        e.registro = r[2].AsInteger();
        e.pedido.empresa = e.empresa;
        e.pedido.colaborador = r[3].IsNull() ? 0 : r[3].AsInteger();
        e.pedido.motivo = r[4].IsNull() ? 0 : r[4].AsInteger();
        if (!r[5].IsNull())
            e.pedido.data = r[5].AsDateTime();
        // The notice's date: the prior notice's, else the notification's.
        if (!r[6].IsNull())
            e.pedido.dataAviso = r[6].AsDateTime();
        else if (!r[7].IsNull())
            e.pedido.dataAviso = r[7].AsDateTime();
        e.trabalhados = r[8].IsNull() ? 0 : r[8].AsInteger();
        e.indenizados = r[9].IsNull() ? 0 : r[9].AsInteger();
        esperas.push_back(e);
    }
    nlohmann::ordered_json resultado = nlohmann::ordered_json::array();
    for (Espera &e : esperas) {
        nlohmann::ordered_json o{{"empresa", e.empresa},
                                 {"colaborador", e.pedido.colaborador},
                                 {"data", Iso(e.pedido.data)},
                                 {"motivo", e.pedido.motivo}};
        try {
            if (e.pedido.colaborador <= 0)
                throw EDadosInvalidos("Colaborador não encontrado na empresa " + std::to_string(e.empresa) + ".");
            if (e.pedido.data.IsNull())
                throw EDadosInvalidos("Rescisão sem data.");
            const TMotivoRescisao m = LeMotivoRescisao(e.pedido.motivo);
            e.pedido.aviso = AvisoDoRegistro(e, m);
            o["aviso"] = AvisoTexto(e.pedido.aviso);
            const TDadosRescisao d = PreparaRescisao(e.pedido, m, false);
            if (!prCalcula) {
                con.StartTransaction();
                try {
                    RegistraRescisao(e.pedido, m, d);
                    Marca(e, 1, "Registrada sem cálculo.");
                    con.Commit();
                } catch (...) {
                    if (con.InTransaction())
                        con.Rollback();
                    throw;
                }
                o["situacao"] = "registrada";
                o["mensagem"] = "";
            } else {
                PedidoCalculo pedido;
                pedido.competencia = e.pedido.data.Referencia();
                pedido.empresa = e.empresa;
                pedido.colaboradores = {e.pedido.colaborador};
                pedido.recalcular = true;
                pedido.lote = 1;
                // The registration, its month and the mark of the waiting row commit together.
                pedido.naTransacaoDoCalculo = [&] {
                    RegistraRescisao(e.pedido, m, d);
                    Marca(e, 1, "Registrada e calculada.");
                };
                ProgressoCalculo progresso;
                const ResultadoCalculo r = CalculaFolha(pedido, prBanco, progresso);
                if (r.sinal) { // stopped: this one and the rest wait for the next run
                    o["situacao"] = "aguardando";
                    o["mensagem"] = "";
                    resultado.push_back(std::move(o));
                    break;
                }
                if (r.calculados.empty()) {
                    std::string motivo;
                    for (const InconsistenciaHost &i : r.inconsistencias)
                        motivo += (motivo.empty() ? "" : " ") + i.mensagem;
                    throw EDadosInvalidos("A folha do mês da rescisão não foi gravada" +
                                          (motivo.empty() ? std::string(".") : ": " + motivo));
                }
                o["situacao"] = "calculada";
                o["mensagem"] = "";
            }
        } catch (const std::exception &ex) {
            // The clerk registers this one by hand; it is not tried again.
            con.StartTransaction();
            Marca(e, 2, ex.what());
            con.Commit();
            o["situacao"] = "recusada";
            o["mensagem"] = ex.what();
        }
        resultado.push_back(std::move(o));
    }
    return resultado;
}

} // namespace folha::app
