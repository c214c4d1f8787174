#include "import/webhr/records/uClasse_Imp_Ferias.h"

#include "import/webhr/records/uCamposAgendamentoZubra.h"
#include "import/webhr/records/uQRHF_EMP_ZUBRA_PERIODO_FERIASDBMGR.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

void TClasse_Imp_Ferias::CarregaLayout() {
    agendamento_zubra::Campos c(*this);
    using F = TTipoFormulaZubra;
    c.Inicio(agendamento_zubra::D);
    c.L("", agendamento_zubra::D, 0, 0, false, ""); // 4
    c.L("BDDATAINIPERGOZOFE", agendamento_zubra::Dt, 0, 0, false, c.Fx(F::tfrDataVazia, {"BDDATAINIPERGOZOFE"}));
    c.L("BDDATAFIMPERGOZOFE", agendamento_zubra::Dt, 0, 0, false, c.Fx(F::tfrDataVazia, {"BDDATAFIMPERGOZOFE"}));
    c.L("BDQDEDIASABONO", agendamento_zubra::I, 0, 0, false, "");
    c.L("BDCALCADI13SAL", agendamento_zubra::S, 5, 0, false, c.Fx(F::tfrDescValorBooleano, {"BDCALCADI13SAL"}));
    c.Comuns();
    const std::string periodo = "(QuotedStr(<BDCODEMP>), QuotedStr(<BDCODCOL>), QuotedStr(<BDDATAINIPERGOZOFE>), "
                                "QuotedStr(<BDDATAFIMPERGOZOFE>))";
    c.A("BDINIPERAQUIS", agendamento_zubra::S, 10, 0, false, "GetIniPerAquis" + periodo);
    c.A("BDFIMPERAQUIS", agendamento_zubra::S, 10, 0, false, "GetFimPerAquis" + periodo);
    c.A("BDSALDO", agendamento_zubra::N, 15, 6, false, "GetSaldoPerAquis" + periodo);
    c.A("BDQDEDIASGOZO", agendamento_zubra::I, 0, 0, false,
        c.Fx(F::tfrQdeDiasPeriodo, {"BDDATAINIPERGOZOFE", "BDDATAFIMPERGOZOFE"}));
    c.A("BDREFGOZO", agendamento_zubra::I, 0, 0, false, c.Fx(F::tfrRefData, {"BDDATAINIPERGOZOFE"}));
    c.A("BDREFABONO", agendamento_zubra::I, 0, 0, false,
        c.Fx(F::tfrRefAbonoFerias, {"BDQDEDIASABONO", "BDDATAFIMPERGOZOFE"}));
    c.A("BDDIASDADO", agendamento_zubra::N, 15, 6, false, "GetDiasFeriasGozo" + periodo);
    c.Json();
}

void TClasse_Imp_Ferias::CriaDao() {
    CriaDaoTemporario(TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR::CreateMgr(this, true, true), "Agendamento de férias");
}

nlohmann::ordered_json TClasse_Imp_Ferias::LinhaRevisao(TDAOFactory &p) const {
    using namespace temporario_zubra;
    return {{"empresa", Inteiro(p, "BDCODEMP")},
            {"colaborador", Inteiro(p, "BDCODCOL")},
            {"nome", p.FieldByName("BDNOMCOL").AsString()},
            {"inicio", Data(p, "BDDATAINIPERGOZOFE")},
            {"fim", Data(p, "BDDATAFIMPERGOZOFE")},
            {"dias", Inteiro(p, "BDQDEDIASGOZO")},
            {"abono", Inteiro(p, "BDQDEDIASABONO")},
            {"aquisitivo_inicio", p.FieldByName("BDINIPERAQUIS").AsString()},
            {"aquisitivo_fim", p.FieldByName("BDFIMPERAQUIS").AsString()},
            {"saldo", Numero(p, "BDSALDO")},
            {"adiantamento_13", p.FieldByName("BDCALCADI13SAL").AsString() == "TRUE"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Ferias>(55);
} // namespace

} // namespace folha
