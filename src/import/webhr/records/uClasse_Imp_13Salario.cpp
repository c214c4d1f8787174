#include "import/webhr/records/uClasse_Imp_13Salario.h"

#include "import/webhr/records/uCamposAgendamentoZubra.h"
#include "import/webhr/records/uClasse_Imp_Ad13Salario.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_13SALARIODBMGR.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace agendamento_zubra;

void TClasse_Imp_13Salario::CarregaLayout() {
    Campos c(*this);
    using F = TTipoFormulaZubra;
    c.Inicio(I);
    c.L("", D, 0, 0, false, "");           // 4
    c.L("BDTIPO", I, 0, 0, false, Tipo()); // the kind is the class's, whatever the line says
    c.L("BDREF13", I, 0, 0, false, c.Fx(F::tfrInverteRef, {"BDREF13"}));
    c.L("BDPROPORC13", I, 0, 0, false, FormulaProporcao());
    c.L("BDPERCENTUAL", N, 15, 6, false, "");
    c.Comuns();
    c.Json();
}

void TClasse_Imp_13Salario::CriaDao() {
    CriaDaoTemporario(TQRHF_EMP_ZUBRA_13SALARIOMGR::CreateMgr(this, true, true), Descricao());
}

nlohmann::ordered_json TClasse_Imp_13Salario::LinhaRevisao(TDAOFactory &p) const {
    using namespace temporario_zubra;
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"nome", p.FieldByName("BDNOMCOL").AsString()},
            {"tipo", Inteiro(p, "BDTIPO")},
            {"competencia", Inteiro(p, "BDREF13")},
            {"proporcao", Inteiro(p, "BDPROPORC13")},
            {"percentual", Numero(p, "BDPERCENTUAL")}};
}

namespace {
const bool registrada13 = RegistraClasseZubra<TClasse_Imp_13Salario>(57);
const bool registradaAd13 = RegistraClasseZubra<TClasse_Imp_Ad13Salario>(56);
} // namespace

} // namespace folha
