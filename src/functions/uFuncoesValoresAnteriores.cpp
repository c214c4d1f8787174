// Earlier values of pay items: what the employee was already paid for the listed items in the stored
// calculations that fit the one in progress (the month before in the stored payrolls and imported
// records, the 13th advance behind the 13th salary, the 13th salary behind its complement, the
// payrolls since March 2020 for the deferred vacation third, the normal payroll behind a complementary
// one, the convocations of an intermittent worker before the current one). Each query sums value,
// reference and auxiliary reference together and caches the three.
#include "engine/uCalculo.h"
#include "engine/uFolhaIntDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>
#include <string>
#include <vector>

namespace folha {

namespace anteriores {

//! The arguments' codes joined with commas; each must be an integer, so the text is safe in SQL.
std::string ListaCodigos(const TArgs &a) {
    std::string lista;
    for (int codigo : ArgsToCodes(a))
        lista += (lista.empty() ? "" : ",") + std::to_string(codigo);
    return lista;
}

//! " and <column> in (codes)", or nothing when no code is given (every item counts).
std::string FiltroCodigos(const std::string &prCodigos, const char *prColuna = "BDCODVER") {
    return prCodigos.empty() ? "" : std::string(" and ") + prColuna + " in (" + prCodigos + ")";
}

//! The rows of one stored source: its columns of value, reference and auxiliary reference, its month
//! column and the condition on it.
std::string Parte(const char *prValor, const char *prRef, const char *prRefAux, const char *prTabela,
                  const std::string &prCondicao, const std::string &prEmpCol, const std::string &prCodigos) {
    return std::string("select ") + prValor + " V, " + prRef + " R, " + prRefAux + " A from " + prTabela + " where " +
           prEmpCol + " and " + prCondicao + FiltroCodigos(prCodigos);
}

//! The convocation of an intermittent calculation (the complementary one included), 0 for any other.
int ConvocacaoIntermitente(TCalculo &prCalculo) {
    const std::string classe = prCalculo.ClassName();
    if (classe != "TCalculo_Intermitente" && classe != "TCalculo_FolhaComplementarIntermitente")
        return 0;
    const int i = prCalculo.FindField("BDCODCONTTI");
    return i < 0 || prCalculo.Fields(i).Value().IsNull() ? 0 : prCalculo.Fields(i).Value().AsInteger();
}

//! What the convocations of the month with a lower code than prConvocacao paid, stored whole or per
//! service taker, then the month's normal payroll and imported records.
//! prFora: convocation codes left out (" and ..." condition text of integers, or empty).
std::string ConvocacoesEMes(int prMes, int prConvocacao, const std::string &prEmpCol, const std::string &prCodigos,
                            const std::string &prFora = "") {
    const std::string mes = std::to_string(prMes);
    return Parte("bdvalvfn", "bdrefvfn_sum", "bdrefauxvfn_sum", "VWRH_UNION_FI_FTI_MES",
                 "bdreffn = " + mes + " and bdcodcontti < " + std::to_string(prConvocacao) + prFora, prEmpCol,
                 prCodigos) +
           " union all " +
           Parte("bdvalvfn", "bdrefvfn_sum", "bdrefauxvfn_sum", "VWRH_UNION_FN_FT_MES", "bdreffn = " + mes, prEmpCol,
                 prCodigos) +
           " union all " +
           Parte("bdvvalff", "bdvrefff", "bdvrefauxff", "VW_QRHF_EMP_TFICHAIMP", "bdrefff = " + mes, prEmpCol,
                 prCodigos);
}

} // namespace anteriores

Currency TIntCalc::ValorAntConsulta(const TArgs &prArgs, const std::string &prCampo, const char *prMarca,
                                    const std::function<std::string(const std::string &)> &prSQL) {
    const std::string codigos = anteriores::ListaCodigos(prArgs);
    const std::string chave = std::string(prMarca) + "|" + std::to_string(FQTDMesesAnt) + "|";
    const std::string campo = UpperCase(prCampo);
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, chave + campo + "|" + codigos, indice))
        return FListaForm.GetFormulaCalc(indice).ValorCurrency;
    Currency valor, ref, refAux;
    const std::string partes = FColCon && !FColCon->Eof() ? prSQL(codigos) : std::string();
    if (!partes.empty()) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select sum(V) BDVALVFN, sum(R) BDREFV, sum(A) BDREFAUX from (" + partes + ")");
        if (!q->IsEmpty()) {
            valor = q->FN("BDVALVFN").AsCurrency();
            ref = q->FN("BDREFV").AsCurrency();
            refAux = q->FN("BDREFAUX").AsCurrency();
        }
    }
    FListaForm.Add(FReferencia, chave + "BDVALVFN|" + codigos, Variant(valor));
    FListaForm.Add(FReferencia, chave + "BDREFV|" + codigos, Variant(ref));
    FListaForm.Add(FReferencia, chave + "BDREFAUX|" + codigos, Variant(refAux));
    return campo == "BDREFV" ? ref : campo == "BDREFAUX" ? refAux : valor;
}

Currency TIntCalc::getValorAnt(const TArgs &prArgs, const std::string &prCampo) {
    return ValorAntConsulta(prArgs, prCampo, "valorant", [this](const std::string &codigos) {
        using anteriores::Parte;
        const std::string empCol =
            "BDCODEMP = " + std::to_string(GetCODEMP()) + " and BDCODCOL = " + std::to_string(GetCODCOL());
        const std::string ano = std::to_string(FAnoCalc);
        // The 13th salary's complement reads the 13th salary of the year, the 13th salary its advances.
        if (FTipoFolha == TTipoCalculoRH::tcalcComplemento13)
            return Parte("bdvalv13", "bdrefv13", "bdrefauxv13", "QRHF_EMP_TVERBA13",
                         "bdref13 between " + ano + "01 and " + ano + "12", empCol, codigos);
        if (FTipoFolha == TTipoCalculoRH::tcalc13Salario)
            return Parte("bdvalva13", "bdrefva13", "bdrefauxva13", "QRHF_EMP_TVERBAA13",
                         "bdrefa13 between " + ano + "01 and " + ano + "12", empCol, codigos);
        // An intermittent convocation reads also the convocations before it of the month asked for.
        if (const int convocacao = anteriores::ConvocacaoIntermitente(*FColCon))
            return anteriores::ConvocacoesEMes(IncReferencia(FReferencia, -FQTDMesesAnt), convocacao, empCol, codigos);
        const std::string mes = std::to_string(IncReferencia(FReferencia, -FQTDMesesAnt));
        return Parte("bdvalvfn", "bdrefvfn_sum", "bdrefauxvfn_sum", "VWRH_UNION_FN_FT_MES", "bdreffn = " + mes, empCol,
                     codigos) +
               " union all " +
               Parte("bdvvalff", "bdvrefff", "bdvrefauxff", "VW_QRHF_EMP_TFICHAIMP", "bdrefff = " + mes, empCol,
                     codigos);
    });
}

Currency TIntCalc::getValorAntNoMesInt(const TArgs &prArgs, const std::string &prCampo) {
    // Earlier convocations of the month belong to the intermittent calculation alone; any other
    // calculation caches zeros without querying.
    const int convocacao = FColCon && !FColCon->Eof() ? anteriores::ConvocacaoIntermitente(*FColCon) : 0;
    // The convocations calculated in the open batch, not yet written, count with their figures instead of
    // any stored result (the stored ones are read, the cache holding only what was read).
    std::string fora;
    Currency doLote;
    if (convocacao != 0 && FColCon->FDAOFolhaInt) {
        const int campo = UpperCase(prCampo) == "BDREFV" ? 1 : UpperCase(prCampo) == "BDREFAUX" ? 2 : 0;
        const std::vector<int> codigos = ArgsToCodes(prArgs);
        for (const auto &c : FColCon->FDAOFolhaInt->FCalculadasLote) {
            if (c.Emp != GetCODEMP() || c.Col != GetCODCOL() || c.Ref != FReferencia || c.Contrato >= convocacao)
                continue;
            fora += (fora.empty() ? "" : ",") + std::to_string(c.Contrato);
            for (const auto &[verba, valores] : c.Itens)
                if (codigos.empty() || std::find(codigos.begin(), codigos.end(), verba) != codigos.end())
                    doLote += valores[size_t(campo)];
        }
        if (!fora.empty())
            fora = " and bdcodcontti not in (" + fora + ")";
    }
    return doLote + ValorAntConsulta(prArgs, prCampo, "valorantint", [&](const std::string &codigos) {
               if (convocacao == 0)
                   return std::string();
               const std::string empCol =
                   "BDCODEMP = " + std::to_string(GetCODEMP()) + " and BDCODCOL = " + std::to_string(GetCODCOL());
               return anteriores::ConvocacoesEMes(FReferencia, convocacao, empCol, codigos, fora);
           });
}

Currency TIntCalc::getValorAntUmTercoFeriasCovid19(const TArgs &prArgs, const std::string &prCampo) {
    return ValorAntConsulta(prArgs, prCampo, "valorantcovid19", [this](const std::string &codigos) {
        const TTipoCalculoRH tipo = FColCon->GetTipoCalculo();
        if (tipo != TTipoCalculoRH::tcalcFolhaNormal && tipo != TTipoCalculoRH::tcalcFolhaComplementar &&
            tipo != TTipoCalculoRH::tcalcRescisao)
            return std::string();
        using anteriores::Parte;
        const std::string empCol =
            "BDCODEMP = " + std::to_string(GetCODEMP()) + " and BDCODCOL = " + std::to_string(GetCODCOL());
        const std::string meses = "BDREFFN <> " + std::to_string(FReferencia) + " and BDREFFN >= 202003";
        // The complementary payrolls' view keeps its payment month as BDREFCOMP.
        return Parte("BDVALVFN", "BDREFVFN_SUM", "BDREFAUXVFN_SUM", "VWRH_UNION_FC_FCT_MES",
                     "BDREFCOMP <> " + std::to_string(FReferencia) + " and BDREFCOMP >= 202003", empCol, codigos) +
               " union all " +
               Parte("BDVALVFN", "BDREFVFN_SUM", "BDREFAUXVFN_SUM", "VWRH_UNION_FN_FT_MES", meses, empCol, codigos);
    });
}

Currency TIntCalc::GetFNValorAnt(const TArgs &prArgs, int prCampo) {
    // Only a complementary payroll has a stored normal payroll of its month behind it.
    if (FTipoFolha != TTipoCalculoRH::tcalcFolhaComplementar || !FColCon || FColCon->Eof())
        return Currency();
    // What the month's earlier payrolls paid for the items, as the complement deducts it: the normal payroll
    // or its shares among service takers, a termination's, and the complements paid before this one.
    if (const std::vector<int> lista = ArgsToCodes(prArgs); !lista.empty()) {
        Currency soma;
        for (int codigo : lista) {
            const TArrayCurrency e = FColCon->GetValorVerbaFN(codigo);
            if (size_t(prCampo) < e.size())
                soma += e[size_t(prCampo)];
        }
        return soma;
    }
    const char *coluna = prCampo == 0 ? "BDREFAUXVFN" : prCampo == 1 ? "BDREFVFN" : "BDVALVFN";
    const std::string codigos = anteriores::ListaCodigos(prArgs);
    TSQLMGR::Emprestimo q;
    q->CommandText(std::string("select sum(") + coluna + ") TOTAL from QRHF_EMP_TVERBAFN where BDCODEMP = " +
                   std::to_string(GetCODEMP()) + " and BDCODCOL = " + std::to_string(GetCODCOL()) +
                   " and BDREFFN = " + std::to_string(FReferencia) + anteriores::FiltroCodigos(codigos));
    return q->IsEmpty() ? Currency() : q->FN("TOTAL").AsCurrency();
}

namespace {

//! In a complementary payroll, cached with the argument text.
Variant FNValorAnt(TIntCalc &p, const char *prNome, TArgs &a, int prCampo) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    const Currency v = p.GetFNValorAnt(a, prCampo);
    p.FListaForm.Add(p.FReferencia, prNome, Variant(v), &a);
    return Variant(v);
}

const bool registradaValoresAnteriores = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "valores anteriores",
    {
        {"soant", [](TIntCalc &p, TArgs &a) { return Variant(p.SOAnt(a)); }},
        {"rfant", [](TIntCalc &p, TArgs &a) { return Variant(p.RFant(a)); }},
        {"rfaant", [](TIntCalc &p, TArgs &a) { return Variant(p.RFAant(a)); }},
        {"soantint", [](TIntCalc &p, TArgs &a) { return Variant(p.SOAntInt(a)); }},
        {"soant_umtercoferiascovid19", [](TIntCalc &p, TArgs &a) { return Variant(p.SOANT_UMTERCOFERIASCOVID19(a)); }},
        {"sofnfc", [](TIntCalc &p, TArgs &a) { return FNValorAnt(p, "sofnfc", a, 2); }},
        {"rffnfc", [](TIntCalc &p, TArgs &a) { return FNValorAnt(p, "rffnfc", a, 1); }},
        {"rfafnfc", [](TIntCalc &p, TArgs &a) { return FNValorAnt(p, "rfafnfc", a, 0); }},
    });

using enum TTipoNome;
const bool descritosValoresAnteriores = TVocabulario::Instancia().DescreveNomes({
    {"soant", tnMoeda, -1, -1, "códigos de verba...", "valores anteriores das verbas dadas"},
    {"rfant", tnMoeda, -1, -1, "códigos de verba...", "referências anteriores das verbas dadas"},
    {"rfaant", tnMoeda, -1, -1, "códigos de verba...", "referências auxiliares anteriores das verbas dadas"},
    {"soantint", tnMoeda, -1, -1, "códigos de verba...", "valores das convocações anteriores do mês (intermitente)"},
    {"soant_umtercoferiascovid19", tnMoeda, -1, -1, "códigos de verba...",
     "terço de férias das verbas dadas pago nas folhas desde 202003"},
    {"sofnfc", tnMoeda, -1, -1, "códigos de verba...", "valores das verbas dadas na folha normal complementada"},
    {"rffnfc", tnMoeda, -1, -1, "códigos de verba...", "referências das verbas dadas na folha normal complementada"},
    {"rfafnfc", tnMoeda, -1, -1, "códigos de verba...",
     "referências auxiliares das verbas dadas na folha normal complementada"},
});

} // namespace

} // namespace folha
