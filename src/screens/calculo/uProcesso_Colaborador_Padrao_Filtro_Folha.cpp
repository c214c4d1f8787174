/*
 * Adds a job function filter and a centre or taker filter to the employee filter screen and turns
 * them into SQL. Leaving the company edit switches their controls on or off. CondicaoFiltrosFolha
 * reads an edit only while it is enabled and filled, so a value left behind in a disabled edit
 * does not filter.
 */
#include "screens/calculo/uProcesso_Colaborador_Padrao_Filtro_Folha.h"

#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

namespace {
// Code 0 skips the query, and a code without a row also gives an empty text, so both blank the
// panel.
std::string DescricaoFuncao(int prCodigo) {
    if (!prCodigo)
        return "";
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 BDDESCTFUC from QRH_FUNCOES_TFUC where BDCODTFUC = " + std::to_string(prCodigo));
    return q->Eof() ? "" : q->FN("BDDESCTFUC").AsString();
}
} // namespace

TfrProcesso_Colaborador_Padrao_Filtro_Folha::TfrProcesso_Colaborador_Padrao_Filtro_Folha(TComponent *prOwner)
    : TfrProcesso_Colaborador_Padrao_Filtro_RH(prOwner) {
    lbCODTFUC.Name = "lbCODTFUC";
    lbCODTFUC.Caption = "Função:";
    edCODTFUC.Name = "edCODTFUC";
    pnCODTFUC.Name = "pnCODTFUC";
    pnCODTPCC.Name = "pnCODTPCC";
    OnVerificaInativa = [this](bool &i, bool &b) { edCODTFUCVerificaInativa(i, b); };
    spCODTFUC.Name = "spCODTFUC";
    spCODTFUC.Hint = "Consulta funções";
    lbCODTPCC.Name = "lbCODTPCC";
    lbCODTPCC.Caption = "Centro/tomador:";
    edCODTPCC.Name = "edCODTPCC";
    spCODTPCC.Name = "spCODTPCC";
    spCODTPCC.Hint = "Consulta tomadores";
    edCODEMP.OnExit = [this] { edCODEMPExit(); };
    // The description panels beside the code edits.
    edCODTFUC.OnExit = [this] { edCODTFUC.Descricao = pnCODTFUC.Caption = DescricaoFuncao(edCODTFUC.AsInteger()); };
    // Both filters start disabled and wait for a company to be entered.
    DesabilitaPlanos();
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha::Planos(bool prHabilita) {
    for (TControleTela *c :
         std::initializer_list<TControleTela *>{&lbCODTFUC, &edCODTFUC, &spCODTFUC, &lbCODTPCC, &edCODTPCC, &spCODTPCC})
        c->Enabled = prHabilita;
}

// While spConfigPadraoRel is down this changes nothing: controls already enabled stay so.
void TfrProcesso_Colaborador_Padrao_Filtro_Folha::HabilitaPlanos() {
    if (!spConfigPadraoRel.Down)
        Planos(true);
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha::DesabilitaPlanos() { Planos(false); }

void TfrProcesso_Colaborador_Padrao_Filtro_Folha::edCODEMPExit() {
    if (edCODEMP.HasValue())
        HabilitaPlanos();
    else
        DesabilitaPlanos();
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha::edCODTFUCVerificaInativa(bool &, bool &prDeveBloquear) {
    prDeveBloquear = false;
}

void TfrProcesso_Colaborador_Padrao_Filtro_Folha::BeforeGetParamsKavro() {
    FCamposIgnorados.push_back(edCODTPCC.Name);
    FCamposIgnorados.push_back(edCODTFUC.Name);
}

// Extends the inherited conditions, writing " and " only when some text precedes it: alias "C."
// and function 12 alone give "C.BDCODTFUC = 12". For the centre or taker, entries at 202401 and
// 202405 with a run for 202403 compare the one of 202401. An employee with no entry up to the
// month has a null maximum, which equals nothing, so he is left out.
std::string TfrProcesso_Colaborador_Padrao_Filtro_Folha::CondicaoFiltrosFolha(const std::string &prAlias) const {
    std::string w = CondicaoFiltros(prAlias);
    auto e = [&w](const std::string &c) { w += (w.empty() ? "" : " and ") + c; };
    if (edCODTFUC.Enabled && edCODTFUC.HasValue())
        e(prAlias + "BDCODTFUC = " + std::to_string(edCODTFUC.AsInteger()));
    // The centre or taker of the employee in force in the month: his latest entry up to it.
    if (edCODTPCC.Enabled && edCODTPCC.HasValue())
        e("exists (select 1 from QRHF_EMP_TPREPFN P where P.BDCODEMP = " + prAlias + "BDCODEMP and P.BDCODCOL = " +
          prAlias + "BDCODCOL and P.BDCODTPCC = " + std::to_string(edCODTPCC.AsInteger()) +
          " and P.BDREFENTRADA = (select max(P2.BDREFENTRADA) from QRHF_EMP_TPREPFN P2 where P2.BDCODEMP = "
          "P.BDCODEMP and P2.BDCODCOL = P.BDCODCOL and P2.BDREFENTRADA <= " +
          std::to_string(Referencia()) + "))");
    return w;
}

} // namespace folha
