#pragma once
// The collaborator JSON object of the web HR (an employee, record code 3, or a contributor, code 4)
// and the record line each code's record class reads: 192 positions for the employee, 127 for the
// contributor, joined by ";" (a ";" inside a value travels as "§").
//
// The JSON carries this system's codes, as the collaborator layout tells the people who prepare it
// (`folha rhweb leiaute`). Where the record class translates a position from the web HR's codes (the
// account type, the payment mode, the entry condition of a foreigner, the qualification status and,
// for the contributor, the combo lists and the class group), the line carries the web HR's code of the
// JSON's value, so that what is stored is what the JSON says. Dates go into the line as DD/MM/YYYY and
// decimal numbers with a decimal comma.
#include "import/webhr/uImportacaoZUBRAJson.h"

namespace folha {

//! The employee (or, by its "tipo", contributor) of the web HR's collaborator JSON: one property per
//! member of the object, and the employee record line.
class Tjson_funcionario_contribuinte_php : public Tjson_php {
public:
    std::string GetStringImportacao() const override;

    static constexpr int QtdCamposColaborador = 192;

protected:
    const TPropriedadesJson &Propriedades() const override;
};

//! The contributor of the web HR's collaborator JSON: the same members, the contributor record line.
class Tjson_contribuinte_php : public Tjson_funcionario_contribuinte_php {
public:
    std::string GetStringImportacao() const override;

    static constexpr int QtdCamposContribuinte = 127;
};

} // namespace folha
