#include "import/webhr/records/uQRHF_EMP_ZUBRA_PERIODO_FERIASDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
//! Days written as money without a currency sign: 15,00.
std::string Dias(Currency prDias) {
    std::string s = prDias.ToString(2);
    for (char &c : s)
        if (c == '.')
            c = ',';
    return s;
}
} // namespace

void TQRHF_EMP_ZUBRA_PERIODO_FERIASMGR::GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) {
    const TCategoriaInconsistencia categoria = GetArrayCategoryIncParrent();
    Edit();
    FieldByName("bdINCONSISTENTE") = Variant(0);
    Post();
    const auto erro = [&](const std::string &texto) { prInconsistencia.Add_Erro(texto, categoria); };
    VerificaEmpresa(prInconsistencia, categoria);

    const bool semInicio = FieldByName("BDDATAINIPERGOZOFE").IsNull();
    const bool semAbono = FieldByName("BDQDEDIASABONO").IsNull();
    if (semInicio && semAbono) {
        erro("Início do período de gozo de férias ou quantidade de dias de abono não foi informado.");
        return;
    }
    const auto semData = [&](const char *campo) {
        const std::string t = Trim(FieldByName(campo).AsString());
        return t.empty() || !ParseDate(t);
    };
    if (semData("BDINIPERAQUIS") && semData("BDFIMPERAQUIS") && semAbono)
        erro("Período de gozo informado para o colaborador antecede a data de admissão.");

    const Currency direito = Currency::FromUnits(30) - FieldByName("BDDIASDADO").AsCurrency();
    const int dias = Inteiro("BDQDEDIASGOZO");
    if (Currency::FromUnits(dias) > direito) {
        const std::string texto = "Os dias de gozo informados " + std::to_string(dias) +
                                  " são superiores aos dias de direito " + Dias(direito) +
                                  " que o colaborador possui.\rTem certeza de que deseja prosseguir com a importação "
                                  "deste lançamento de férias?\rOs dias restantes, serão calculados no próximo periodo "
                                  "aquisitivo.";
        if (MessageDlgJOV(texto, TTipoMensagem::tmConfirmacao, BotoesSimNao()) != mrYes)
            erro("Colaborador não possuí saldo suficiente para lançamento das férias.");
    }
    if (semInicio)
        return; // the two look-ups below go by the first day
    const std::string emp = std::to_string(GetCODEMP()), col = std::to_string(GetCODCOL());
    const std::string inicio = SqlDate(GetDATAINIPERGOZOFE());
    if (TemLinhas("select * from QRH_EMP_TFERIAS where bdcodemp = " + emp + " and bdcodcol = " + col + " and " +
                  inicio + " between BDINIPERGOZOFE and BDFIMPERGOZOFE"))
        erro("Colaborador possui férias para este período de gozo.");
    const TQueryResult r =
        ConexaoAtual()->Query("select BDDATARESCISAO from QRH_EMP_TRESCISAO where bdcodemp = " + emp +
                              " and bdcodcol = " + col + " and " + inicio + " >= BDDATARESCISAO");
    if (!r.rows.empty())
        erro("Colaborador/contribuinte desligado da empresa (" +
             (r.rows[0][0].IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", r.rows[0][0].AsDateTime())) + ").");
}

} // namespace folha
