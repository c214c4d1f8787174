#include "import/webhr/records/uClasse_Imp_CartaoPonto.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_CartaoPonto::CarregaLayout() {
    IniciaLayout(false);
    L("BDDATA", Dt);                                                                   // 4
    L("BDDIARIA", S, 5000);                                                            // 5
    L("BDOBSERVACAO", S, 5000);                                                        // 6
    L("BDTIPOQUADROHORARIO", I);                                                       // 7
    L("BDHORA", S, 5);                                                                 // 8
    L("BDREFPONTO", I, 0, 0, false, Fx(F::tfrRefCartaoPonto, {"BDCODEMP", "BDDATA"})); // 9
    L("BDTIPOFALTA", S, 30);                                                           // 10
    A("BDCODPONTO", I, 0, 0, false, Fx(F::tfrCodCartaoPonto, {"BDCODEMP", "BDCODCOL", "BDDATA"}));
    // The fourth argument, the hour compared, is the punch of the line.
    A("BDCOLUNA", I, 0, 0, false, Fx(F::tfrColCartaoPonto, {"BDCODEMP", "BDCODCOL", "BDDATA", "BDHORA"}));
    CamposComuns();
    FlagJson();
}

void TClasse_Imp_CartaoPonto::CriaDao() {
    TDAOImportacaoZubra *p = CriaPrincipal("TQRHP_EMP_PONTOMGR", "QRHP_EMP_PONTO", "Cartão ponto",
                                           "BDCODEMP,BDCODCOL,BDREFPONTO,BDCODPONTO,BDDATA");
    p->OnGetAlteraValorCampoManualmente = [this](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        return AlteraValorCampoNoCommit(d, c, usar);
    };
    FColunasRevisao = {{"competencia", "BDREFPONTO"}, {"data", "BDDATA"},     {"hora", "BDHORA"},
                       {"cartao", "BDCODPONTO"},      {"coluna", "BDCOLUNA"}, {"tipo_falta", "BDTIPOFALTA"}};
}

void TClasse_Imp_CartaoPonto::InicializaImportacao() {
    TClasse_Imp_Evento::InicializaImportacao();
    FCartoesNovos.clear();
    FUltimoCartao = -1;
}

Variant TClasse_Imp_CartaoPonto::AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                                          bool &prUsarValorRetornado) {
    Variant v = prDao.FieldByName(prCampo).Value();
    if (prCampo != "BDCODPONTO" || (!v.IsNull() && v.AsInteger() > 0))
        return v;
    const TField dia = prDao.FieldByName("BDDATA");
    const std::string chave =
        prDao.FieldByName("BDCODEMP").AsString() + "|" + prDao.FieldByName("BDCODCOL").AsString() + "|" +
        (dia.IsNull() ? std::string() : std::to_string(static_cast<int64_t>(dia.AsDateTime().Days())));
    auto it = FCartoesNovos.find(chave);
    if (it == FCartoesNovos.end()) {
        // Read inside the writing transaction: the codes of this write follow the highest stored one.
        if (FUltimoCartao < 0)
            FUltimoCartao =
                ConexaoAtual()->Query("select coalesce(max(BDCODPONTO), 0) from QRHP_EMP_PONTO").rows[0][0].AsInteger();
        it = FCartoesNovos.emplace(chave, ++FUltimoCartao).first;
    }
    prUsarValorRetornado = true;
    return Variant(it->second);
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_CartaoPonto>(121);
} // namespace

} // namespace folha
