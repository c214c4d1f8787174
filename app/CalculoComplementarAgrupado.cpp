/*
 * Runs one retroactive complementary payment over a range of months and renders its result as JSON
 * or as text. The run configures a calculation object, executes it employee by employee, and
 * gathers the messages from one shared list. The totals don't come from the calculation: they are
 * read back from what is stored under the payment date, so the calculation must finish first. Both
 * renderers work on that filled result, and the JSON one also has the stored payroll of each month
 * written out.
 */
#include "CalculoComplementarAgrupado.h"

#include "foundation/uCadastros.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace folha::app {

namespace {

// Turns a date into a YYYYMMDD number, so 5 March 2024 gives 2024*10000 + 3*100 + 5 = 20240305,
// and a null date gives 0. The run stores and reads back under this same number, so both sides
// must keep using this function.
int ChaveDoPagamento(TDateTime d) { return d.IsNull() ? 0 : d.Year() * 10000 + d.Month() * 100 + d.Day(); }
// Splits a YYYYMM number: 202403 % 100 is 3 and 202403 / 100 is 2024, giving "03/2024".
std::string MesAnoAgrupada(int prRef) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%04d", prRef % 100, prRef / 100);
    return b;
}
// Goes through the two-decimal text, so the JSON amounts match those the text summary prints.
double DinheiroAgrupada(Currency c) { return std::stod(c.ToString(2)); }

//! The employee a message names ("Colaborador: 000012"), 0 when none.
int ColaboradorDaMensagem(const std::string &prTexto) {
    const std::string marca = "Colaborador: ";
    const size_t i = prTexto.find(marca);
    if (i == std::string::npos)
        return 0;
    int c = 0;
    // Stops at the first character that is not a digit, so leading zeros drop out ("000012" gives
    // 12) and a marker with no digits after it gives 0.
    for (size_t j = i + marca.size(); j < prTexto.size() && prTexto[j] >= '0' && prTexto[j] <= '9'; ++j)
        c = c * 10 + (prTexto[j] - '0');
    return c;
}

std::vector<int> ContratosDoPedido(const PedidoComplementarAgrupado &p) {
    return p.colaboradores.empty() ? ContratosDaEmpresa(p.empresa) : p.colaboradores;
}

//! What the run stored: the months' headers (plain and per taker) under the payment date.
void LeMesesGravados(const PedidoComplementarAgrupado &p, ResultadoComplementarAgrupado &r) {
    // The query takes the company, the payment date and the month range, but not the request's
    // employee list. The totals therefore follow what is stored under that date, not just what
    // this run calculated.
    std::map<int, MesIRRFAgrupado> meses;
    std::set<int> colaboradores;
    // An employee may have several headers in one month. The set counts the person once, while the
    // base and the tax add up every header.
    std::map<int, std::set<int>> porMes;
    for (const TMesComplementarGravado &g :
         MesesComplementaresPagos(p.empresa, ChaveDoPagamento(p.pagamento), p.de, p.ate)) {
        MesIRRFAgrupado &m = meses[g.competencia];
        m.competencia = g.competencia;
        // One header marked as accumulated income marks the whole month, and the month's full sums
        // then go into the RRA totals below.
        m.rra = m.rra || g.rra;
        m.base += g.baseIRRF;
        m.irrf += g.irrf;
        porMes[g.competencia].insert(g.colaborador);
        colaboradores.insert(g.colaborador);
    }
    // The map iterates by ascending YYYYMM, which puts the result's months in order.
    for (auto &[ref, m] : meses) {
        m.colaboradores = int(porMes[ref].size());
        r.meses.push_back(m);
        r.irrf += m.irrf;
        if (m.rra) {
            // With 202211 and 202212 both marked, this adds 1 and then 2, giving 3 months.
            r.mesesRRA += ref % 100 == 12 ? 2 : 1;
            r.baseRRA += m.base;
            r.irrfRRA += m.irrf;
        }
    }
    r.calculados.assign(colaboradores.begin(), colaboradores.end());
}

} // namespace

ResultadoComplementarAgrupado CalculaComplementarAgrupada(const PedidoComplementarAgrupado &pedido) {
    ResultadoComplementarAgrupado r;
    // The calculation receives the addresses of these locals. They are declared before it, so they
    // are destroyed after it and its pointers stay valid.
    TInconsistencias_JOV lista;
    TLogEvent log;
    TfrStatusProcesso status;
    TComponent owner(nullptr);
    // The agreement chosen, as the screen's agreement edit gives it to the run.
    TEdit_Codigo_Search_JOV acordo;
    if (pedido.acordo > 0)
        acordo.SetSelecao({pedido.acordo});
    std::unique_ptr<TCalculo_FolhaComplementarAgrupado> calc(
        TCalculo::Create<TCalculo_FolhaComplementarAgrupado>(&owner));
    calc->SetInconsistencia(&lista);
    calc->FCalculoGeral = true;
    calc->FProc = &status;
    calc->FLogEventCalc = &log;
    calc->FRefFNIniTela = pedido.de;
    calc->FRefFNFimTela = pedido.ate;
    calc->FFiltroCalc.wRecalcula = pedido.recalcular;
    calc->SetDataPagFolhaComp(pedido.pagamento);
    // The payment date goes in twice, as a date and as the numeric key that the read-back at the
    // end searches for.
    calc->SetRefFolhaComplementar(ChaveDoPagamento(pedido.pagamento));
    calc->SetCodigoAcConv(pedido.acordo);
    if (pedido.acordo > 0)
        calc->FedCODACCONV = &acordo;
    // An agreement forces kind 3, whatever kind the request carries.
    calc->SetTipoFolhaComp(pedido.acordo > 0 ? 3 : pedido.tipo);
    // No form exists here to supply these captions and values, so they are filled in by hand
    // before the first employee is calculated.
    TListaCacheInfoLog &textos = *calc->FListaInfoLog;
    textos.FlbReferencia_Caption = "Competência da folha normal:";
    textos.FedRefFNormal_Text = MesAnoAgrupada(pedido.de);
    textos.FlbRefFNAte_Caption = "até";
    textos.FedRefFNAte_Text = MesAnoAgrupada(pedido.ate);
    textos.FlbDataPagFolhaComp_Caption = "Data de pagamento:";
    textos.FedDataPagFolhaComp_Text = FormatDateTime("dd/mm/yyyy", pedido.pagamento);
    textos.FlbTipoFC_Caption = "Tipo da folha complementar:";
    textos.FcbTipoFC_Text = std::to_string(pedido.acordo > 0 ? 3 : pedido.tipo);
    textos.FlbCODACCONV_Caption = "Acordo/convenção:";
    textos.FpnCODACCONV_Caption = std::to_string(pedido.acordo);
    textos.FckVincFN_Caption = "Vincular à folha normal";
    textos.FlbCODTPCC_Caption = "Tipo de centro de custo:";
    textos.FlbCODSINTRAB_Caption = "Sindicato:";
    textos.FlbCODCLA_Caption = "Classe:";
    textos.FlbCODTFUC_Caption = "Função:";
    calc->CreateParser();

    for (int col : ContratosDoPedido(pedido)) {
        // The list is shared by all employees, so its size now marks where this one's entries
        // begin: with 5 before and 7 after, entries 5 and 6 are his.
        const int desde = lista.Count();
        try {
            calc->ExecuteCalculoTodasCompentencias(pedido.empresa, col, pedido.de, pedido.ate, false, nullptr);
        } catch (const std::exception &e) {
            // The employee's months not yet written are dropped; the others go on.
            calc->RollbackCalculo();
            calc->FListaCacheInfoCalc->Clear();
            // Added to the same list, so the loop below reports the failure along with the
            // employee's other messages.
            lista.Add_Erro(e.what(), TCategoriaInconsistencia{"Empresa: " + std::to_string(pedido.empresa),
                                                              "Colaborador: " + std::to_string(col)});
        }
        for (int i = desde; i < lista.Count(); ++i) {
            const TInconsistencia &item = lista.GetItem(i);
            std::string texto = item.Texto;
            // Errors keep their plain text and are counted. Other entries get their kind as a
            // prefix and leave the error count alone.
            if (item.Tipo != TTipoInconsistencia::tiErro)
                texto = std::string(TInconsistencias_JOV::NomeTipo(item.Tipo)) + ": " + texto;
            else
                ++r.erros;
            // An employee named in the message takes precedence over the one being calculated, who
            // is the fallback when the text names nobody.
            const int c = ColaboradorDaMensagem(item.Texto);
            r.inconsistencias.push_back({c ? c : col, 0, texto});
        }
    }
    calc->FazLogCalculoGeral(true);
    calc->FreeCalc();
    for (const TLogEntrada &e : log.Entradas())
        r.log.push_back(e.Acao);
    // Comes after the last employee, so that the months just stored are included.
    LeMesesGravados(pedido, r);
    return r;
}

void EscreveComplementarAgrupadaJson(std::ostream &saida, const PedidoComplementarAgrupado &pedido,
                                     const ResultadoComplementarAgrupado &r) {
    nlohmann::ordered_json j;
    j["folha"] = "complementar";
    j["agrupada"] = true;
    j["empresa"] = pedido.empresa;
    j["de"] = pedido.de;
    j["ate"] = pedido.ate;
    j["pagamento"] = FormatDateTime("yyyy-mm-dd", pedido.pagamento);
    if (pedido.acordo > 0)
        j["adc"] = pedido.acordo;
    j["colaboradores_calculados"] = r.calculados.size();
    // ordered_json keeps an object's members in a vector, so adding a key to j may move them. This
    // reference is used only until "irrf" is added, and the irrf and rateio references only until
    // the next key.
    auto &meses = j["meses"] = nlohmann::ordered_json::array();
    const TTipoDeFolha &tipo = TipoDeFolhaComplementar(ChaveDoPagamento(pedido.pagamento));
    for (const MesIRRFAgrupado &m : r.meses) {
        std::ostringstream texto;
        EscreveFolhaJson(texto, tipo, SelecaoFolha{m.competencia, pedido.empresa, false, r.calculados},
                         m.colaboradores, {});
        // The payroll writer only produces text, so its output is parsed again to let the month's
        // own fields be added.
        nlohmann::ordered_json mes = nlohmann::ordered_json::parse(texto.str());
        // The messages belong to the whole run and are listed once at the end of the object.
        mes.erase("inconsistencias");
        mes["rra"] = m.rra;
        mes["irrf_rateado"] = {{"base", DinheiroAgrupada(m.base)}, {"irrf", DinheiroAgrupada(m.irrf)}};
        meses.push_back(mes);
    }
    auto &irrf = j["irrf"] = nlohmann::ordered_json::object();
    irrf["total"] = DinheiroAgrupada(r.irrf);
    auto &rateio = irrf["rateio"] = nlohmann::ordered_json::array();
    for (const MesIRRFAgrupado &m : r.meses)
        rateio.push_back({{"competencia", m.competencia},
                          {"rra", m.rra},
                          {"base", DinheiroAgrupada(m.base)},
                          {"irrf", DinheiroAgrupada(m.irrf)}});
    if (r.mesesRRA > 0)
        j["rra"] = {{"meses", r.mesesRRA}, {"base", DinheiroAgrupada(r.baseRRA)}, {"irrf", DinheiroAgrupada(r.irrfRRA)}};
    auto &inc = j["inconsistencias"] = nlohmann::ordered_json::array();
    for (const InconsistenciaHost &i : r.inconsistencias)
        inc.push_back({{"colaborador", i.colaborador}, {"mensagem", i.mensagem}});
    // An indent of -1 keeps the object on one line. Invalid UTF-8 in a message is replaced, where
    // the default handler would throw and lose the whole output.
    saida << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

std::string ResumoComplementarAgrupada(const PedidoComplementarAgrupado &pedido,
                                       const ResultadoComplementarAgrupado &r) {
    std::ostringstream s;
    s << "Folha complementar agrupada de " << MesAnoAgrupada(pedido.de) << " a " << MesAnoAgrupada(pedido.ate) << ", paga em "
      << FormatDateTime("dd/mm/yyyy", pedido.pagamento);
    if (pedido.acordo > 0)
        s << " (acordo " << pedido.acordo << ")";
    s << ": " << r.calculados.size() << " colaborador(es)\n";
    char linha[160];
    for (const MesIRRFAgrupado &m : r.meses) {
        // The widths are minimums that align the columns. A row takes about 80 characters, and
        // snprintf would cut a longer one at the buffer's end, losing its line break.
        std::snprintf(linha, sizeof linha, "  %s  %3d colaborador(es)  base IRRF %12s  IRRF %10s%s\n",
                      MesAnoAgrupada(m.competencia).c_str(), m.colaboradores, m.base.ToString(2).c_str(),
                      m.irrf.ToString(2).c_str(), m.rra ? "  (RRA)" : "");
        s << linha;
    }
    s << "  IRRF da folha agrupada: " << r.irrf.ToString(2) << "\n";
    if (r.mesesRRA > 0)
        s << "  RRA: " << r.mesesRRA << " mes(es), base " << r.baseRRA.ToString(2) << ", IRRF "
          << r.irrfRRA.ToString(2) << "\n";
    return s.str();
}

} // namespace folha::app
