#pragma once
// What the layouts of the web-HR schedules declare alike: the employee's first four positions and the
// auxiliary fields of the registration row and of the review (company and employee names).
#include "import/webhr/uImportacaoZUBRA.h"

#include <initializer_list>
#include <string>

namespace folha::agendamento_zubra {

constexpr auto D = TTipoCampoZubra::ttcDefault, I = TTipoCampoZubra::ttcInteger, N = TTipoCampoZubra::ttcNumeric,
               S = TTipoCampoZubra::ttcString, Dt = TTipoCampoZubra::ttcDate;

//! Declares the fields of a class's layout, in order.
struct Campos {
    explicit Campos(TImportacaoZUBRA &prClasse) : c(prClasse) { c.LimpaLayout(); }
    //! The formula of a kind on quoted field names.
    std::string Fx(TTipoFormulaZubra prTipo, std::initializer_list<const char *> prCampos) const {
        return c.GetFxCampos(prTipo, prCampos);
    }
    //! The next position of the line.
    void L(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, int prDec, bool prFK, const std::string &prFx) {
        c.AddCampo(prCampo, prTipo, prQtd, prDec, true, prFx, prFK);
    }
    //! An auxiliary field.
    void A(const char *prCampo, TTipoCampoZubra prTipo, int prQtd, int prDec, bool prFK, const std::string &prFx) {
        c.AddCampo(prCampo, prTipo, prQtd, prDec, false, prFx, prFK);
    }
    //! Positions 0 to 3: unread, the company (of prTipoEmpresa), the web-HR key, the employee's code.
    void Inicio(TTipoCampoZubra prTipoEmpresa) {
        L("", D, 0, 0, false, "");
        L("BDCODEMP", prTipoEmpresa, 0, 0, false, "");
        L("BDIDCOLZUBRA", I, 0, 0, false, "");
        L("BDCODCOL", I, 0, 0, false,
          Fx(TTipoFormulaZubra::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"}));
    }
    //! The registration row's import type, line, export file, file and record, and the review's names.
    void Comuns() {
        A("BDTIPOIMPORTACAO", I, 0, 0, false, "XXXXXXXXXX");
        A("BDLINHA", S, 5000, 0, false, "XXXXXXXXXX");
        A("BDCODARQEXP", I, 0, 0, false, "XXXXXXXXXX");
        A("BDCODARQ", I, 0, 0, false, "BDCODARQ_TEMP");
        A("BDCODREG", I, 0, 0, false, "BDCODREG_TEMP");
        A("BDNOMEMP", S, 100, 0, false, Fx(TTipoFormulaZubra::tfrNomEmp, {"BDCODEMP"}));
        A("BDNOMCOL", S, 70, 0, false, Fx(TTipoFormulaZubra::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDCOLZUBRA"}));
    }
    //! Whether the registration row came as JSON.
    void Json() { A("BDISJSON", S, 5, 0, false, Fx(TTipoFormulaZubra::tfrDescValorBooleano, {"BDISJSON"})); }
    //! The motive's code, registered when the motive is new.
    void Motivo() { A("BDCODMAS", I, 0, 0, true, "GetCodMotivoAumento(QuotedStr(<BDMOTIVO>))"); }

    TImportacaoZUBRA &c;
};

} // namespace folha::agendamento_zubra
