#pragma once
// The JSON objects of the web HR's schedules and contract changes, turned into the record lines their
// record classes read (codes 51, 52, 53, 55, 56 and 57). Every object names the company ("empresaId"),
// the employee's web-HR key ("funcionarioId") and, when the web HR knows it, his code here ("codigo");
// dates go into the line as DD/MM/YYYY and decimal numbers with a decimal comma.
//   51 aumento:   data, percentual, valor, tipo (0 adds to the salary, 1 gives the new one), motivo, funcaoId
//   52 função:    data, motivo, funcaoCodigo
//   53 horário:   data, motivo, quadroHorarioCodigo, horarioNoturno (1 yes, 2 no), regimeJornada (1 to 3),
//                 tipoJornada, tipoEscala
//   55 férias:    inicioGozo, fimGozo, diasAbono, adiantamento13 (true/false)
//   56/57 13º:    competencia (MM/AAAA), proporcao, percentual
#include "import/webhr/uImportacaoZUBRAJson.h"

namespace folha {

//! What the schedule objects share: the company and the employee.
class Tjson_agendamento_php : public Tjson_php {
protected:
    //! The line of record code prCodigo: the code, the company, the web-HR key, the employee's code and
    //! the positions that follow, each ";" of a value as "§".
    std::string Linha(int prCodigo, const std::vector<std::string> &prCampos) const;
};

class Tjson_alteracao_salarial_php : public Tjson_agendamento_php {
public:
    std::string GetStringImportacao() const override;

protected:
    const TPropriedadesJson &Propriedades() const override;
};

class Tjson_alteracao_funcao_php : public Tjson_agendamento_php {
public:
    std::string GetStringImportacao() const override;

protected:
    const TPropriedadesJson &Propriedades() const override;
};

class Tjson_alteracao_quadro_horario_php : public Tjson_agendamento_php {
public:
    std::string GetStringImportacao() const override;

protected:
    const TPropriedadesJson &Propriedades() const override;
};

//! The vacation schedule's members; its line is the vacation record's (Tjson_ferias_php).
class Tjson_agendamento_ferias_php : public Tjson_agendamento_php {
protected:
    const TPropriedadesJson &Propriedades() const override;
};

class Tjson_ferias_php : public Tjson_agendamento_ferias_php {
public:
    std::string GetStringImportacao() const override;
};

//! A 13th-salary schedule (code 57) or its advance (code 56): the same members, the line of the code.
class Tjson_salario13_agendamento_php : public Tjson_agendamento_php {
public:
    explicit Tjson_salario13_agendamento_php(int prCodigo = 57) : FCodigo(prCodigo) {}
    std::string GetStringImportacao() const override;

protected:
    const TPropriedadesJson &Propriedades() const override;

private:
    int FCodigo;
};

} // namespace folha
