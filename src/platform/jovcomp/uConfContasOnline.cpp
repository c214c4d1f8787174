/*
 * Loads a company's online accounting plan and keeps its entries in a map keyed by title kind and
 * configuration key, which getConfiguracao searches without touching the database. A load by
 * company first finds the plan in force; a load by plan goes straight to the entries. The free
 * functions at the end write a posting's history text and grouping key and use none of that state.
 */
#include "platform/jovcomp/uConfContasOnline.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>

namespace folha {

void TCONF_CONTAS_ONLINEMGR::SelectPlanoConfigEmp(int prCodEmp, int, int prRef, bool prRecarrega, int, int, bool) {
    if (carregado_ && !prRecarrega && cod_emp_ == prCodEmp && referencia_ == prRef)
        return;
    // Company and reference are recorded before the query, so a company without configuration is
    // remembered too and not queried again. The codes go back to 0 and the entries are emptied, so
    // nothing of the previous company remains on the early return.
    carregado_ = true;
    cod_emp_ = prCodEmp;
    referencia_ = prRef;
    plano_online_ = plano_padrao_ = historico_padrao_ = 0;
    entradas_.clear();
    TSQLMGR::Emprestimo q;
    // The newest start not after the reference wins: with rows from 202301 and 202406, reference
    // 202405 takes 202301.
    q->CommandText("select first 1 BDCODPLANOONLINE, BDCODPLAPADRAO, BDCODTPHI from TCONF_CONTAS_ONLINE "
                   "where BDCODEMP = ? and BDREFINI <= ? order by BDREFINI desc",
                   {Variant(prCodEmp), Variant(prRef)});
    if (q->IsEmpty())
        return;
    plano_online_ = q->FN("BDCODPLANOONLINE").AsInteger();
    plano_padrao_ = q->FN("BDCODPLAPADRAO").AsInteger();
    historico_padrao_ = q->FN("BDCODTPHI").AsInteger();
    CarregaEntradas(plano_online_);
}

// The classification list and the configuration type do not narrow the load: all entries of the
// plan are read.
void TCONF_CONTAS_ONLINEMGR::SelectPlanoConfigClassificacao(int prPlanoOnline, const std::vector<std::string> &, int) {
    carregado_ = true;
    CarregaEntradas(prPlanoOnline);
}

void TCONF_CONTAS_ONLINEMGR::CarregaEntradas(int prPlanoOnline) {
    plano_online_ = prPlanoOnline;
    entradas_.clear();
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, BDCONTADEBITO, BDCONTACREDITO, BDCODHIS, "
                   "BDCOMPHIST, BDCLASSIFTITULO, BDCONTAEMPREENDIMENTOD, BDCONTAEMPREENDIMENTOC "
                   "from TCONF_CONTAS_ONLINE_CHAVES where BDCODPLANOONLINE = ?",
                   {Variant(prPlanoOnline)});
    for (q->First(); !q->Eof(); q->Next()) {
        TConf_Online_Lista e;
        e.wChave = q->FN("BDCHAVE").AsInteger();
        e.wChaveConfig = Trim(q->FN("BDCHAVECONFIG").AsString());
        e.wDebitoProv = q->FN("BDCONTADEBITO").AsInteger();
        e.wCreditoProv = q->FN("BDCONTACREDITO").AsInteger();
        e.wHistoricoProv = q->FN("BDCODHIS").AsInteger();
        e.wCompHistProv = q->FN("BDCOMPHIST").AsString();
        e.wPlanoOnline = plano_online_;
        e.wClassifBusca = e.wChaveConfig;
        e.wClassifTitulo = q->FN("BDCLASSIFTITULO").AsString();
        // Only the exact text "TRUE", blanks around it ignored, sets the flag; null or other text
        // leaves it false.
        e.wContaEmpreendimentoD = Trim(q->FN("BDCONTAEMPREENDIMENTOD").AsString()) == "TRUE";
        e.wContaEmpreendimentoC = Trim(q->FN("BDCONTAEMPREENDIMENTOC").AsString()) == "TRUE";
        // A repeated title kind and key keeps the last row read.
        entradas_[{q->FN("BDTIPOTITULO").AsInteger(), e.wChaveConfig}] = e;
    }
}

// The pointer leads into entradas_, so it holds only until the next load clears the map; a caller
// that reloads must look the entry up again.
const TConf_Online_Lista *TCONF_CONTAS_ONLINEMGR::getConfiguracao(const std::string &prChaveFormula, TDateTime,
                                                                  int prTipoTitulo, const std::string &prChaveClassif,
                                                                  int, const std::string &, bool) const {
    const std::string chave = prChaveFormula.empty() ? prChaveClassif : prChaveFormula;
    auto it = entradas_.find({prTipoTitulo, chave});
    return it == entradas_.end() ? nullptr : &it->second;
}

std::string GetComplementoHistorico(const TArrayComplemento &prTokens, const std::string &prTemplate,
                                    int prTipoLancamento, int, bool prExibeColaborador) {
    std::string texto = prTemplate;
    // A template of blanks alone counts as empty. The employee suffix is added only in this
    // branch, so a configured template shows the employee only if it carries those tokens itself.
    if (Trim(texto).empty()) {
        switch (prTipoLancamento) {
        case ttoLiquido_Calculo_RH:
            texto = "Líquido *TIPCALCULO *REF";
            break;
        case ttoVerba_Calculo_RH:
            texto = "*VERBA - *DESCVERBA *TIPCALCULO *REF";
            break;
        case ttoFGTS_Calculo_RH:
            texto = "FGTS *TIPOFGTSCALC *REF";
            break;
        case ttoCompensacaoGPS:
            texto = "Compensação GPS *REF";
            break;
        default:
            break;
        }
        if (prExibeColaborador && prTipoLancamento != ttoCompensacaoGPS)
            texto += " - *CODCOL *NOMECOL";
    }
    TArrayComplemento tokens = prTokens;
    // Sorts a copy, leaving the caller's array alone. Longest names go first because a short name
    // can begin a longer one; the stable sort keeps the caller's order among names of equal
    // length.
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[nome, valor] : tokens)
        texto = StringReplace(texto, nome, valor);
    return texto;
}

std::string GetChaveOnlineAgrupaPar(int prTipoLinha, int prTipoCalc, const std::string &prClassificacao, int, int, int,
                                    int) {
    return std::to_string(prTipoLinha) + "." + std::to_string(prTipoCalc) + "." + prClassificacao;
}

} // namespace folha
