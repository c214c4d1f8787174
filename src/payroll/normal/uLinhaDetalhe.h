#pragma once
// One detail row of a pay item in a calculation's detail set: the item's register data filled in,
// the amounts and the kind of the row set by the caller.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <string>

namespace folha {

//! The flags of a line travel as the stored texts "TRUE"/"FALSE".
inline std::string TextoLinhaDetalhe(bool prFlag) { return prFlag ? "TRUE" : "FALSE"; }

//! Appends to the detail data set a line for a pay item, with the item's register columns.
class TLinhaDetalhe {
public:
    TLinhaDetalhe(TDAOFactory &prDetalhe, const TVerbaCalc &prVerba, int prEmp, int prCol, int prRef,
                  bool prRefHorasEmp)
        : d_(prDetalhe) {
        d_.Append();
        d_.FN("BDCODEMP") = Variant(prEmp);
        d_.FN("BDCODCOL") = Variant(prCol);
        d_.FN("BDREFFN") = Variant(prRef);
        d_.FN("BDCODVER") = Variant(prVerba.wVerba);
        d_.FN("BDDESCVER") = Variant(prVerba.GetDescVer());
        d_.FN("BDDESCREDVER") = Variant(prVerba.GetDescRedVer());
        d_.FN("BDTIPOCODVER") = Variant(prVerba.GetTipoCodVer());
        d_.FN("BDTIPOREFVER") = Variant(int(prVerba.GetTipoRefVer()));
        d_.FN("BDCLAVER") = Variant(prVerba.Dados().ClaVer);
        d_.FN("BDREFHOREMP") = Variant(prRefHorasEmp);
        d_.FN("BDIGNREFAV") = Variant(TextoLinhaDetalhe(prVerba.wIgFormRefAux));
        d_.FN("BDIGNREFV") = Variant(TextoLinhaDetalhe(prVerba.wIgFormRef));
        d_.FN("BDIGNVALV") = Variant(TextoLinhaDetalhe(prVerba.wIgFormVal));
        d_.FN("BDINSSVER") = Variant(prVerba.GetINSSVer());
        d_.FN("BDFGTSVER") = Variant(prVerba.GetFGTSVer());
        d_.FN("BDIRVER") = Variant(int(prVerba.GetIRVer()));
        d_.FN("BDRAISVER") = Variant(prVerba.GetRAISVer());
        d_.FN("BDBASESFVER") = Variant(prVerba.GetBaseSFVer());
        d_.FN("BDPISVER") = Variant(prVerba.GetPISVer());
        d_.FN("BDFORMREFAUXVER") = Variant(prVerba.GetFormRefAuxVer());
        d_.FN("BDFORMREFVER") = Variant(prVerba.GetFormRefVer());
        d_.FN("BDFORMVALVER") = Variant(prVerba.GetFormValVer());
        d_.FN("BDORDEMVER") = Variant(prVerba.GetOrdemVerba());
        d_.FN("BDORDEM") = Variant(0);
    }
    //! The line shows amounts of other calculations: the item's formulas do not explain them.
    TLinhaDetalhe &SemFormulas() {
        for (const char *campo : {"BDFORMREFAUXVER", "BDFORMREFVER", "BDFORMVALVER"})
            d_.FN(campo) = Variant(std::string());
        return *this;
    }
    TLinhaDetalhe &Set(const char *prCampo, const Variant &prValor) {
        d_.FN(prCampo) = prValor;
        return *this;
    }
    void Post() { d_.Post(); }

private:
    TDAOFactory &d_;
};

} // namespace folha
