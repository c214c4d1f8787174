// The option texts of the employee, internship, health and accident registers. The lists that follow a
// published table carry its texts; the others write the option's number, so that a description never
// shows a text the register does not have.
#include "platform/ombrel/uRHTypes.h"

#include <initializer_list>

namespace folha {

namespace {

std::string DaLista(std::initializer_list<const char *> prTextos, int prOpcao) {
    return prOpcao < 0 || prOpcao >= int(prTextos.size()) ? "" : prTextos.begin()[prOpcao];
}

//! A list without texts of its own: the option's number.
std::string Numero(int prOpcao) { return std::to_string(prOpcao); }

} // namespace

std::string TPreencheCombosRH::GetDescColCabelo(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescColRaca(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescColOlhos(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescColTipoSangue(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescColDef(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescNaturezaEstagio(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescTipoOrgaoClasse(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescTipoEmitente(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescLocalTrabIntermitente(int prOpcao) { return Numero(prOpcao); }
std::string TPreencheCombosRH::GetDescTipoArea(int prOpcao) { return Numero(prOpcao); }
std::string TColaborador::GetDescNatOcup(int prOpcao) const { return Numero(prOpcao); }

std::string TPreencheCombosRH::GetDescColTipoCol(int prOpcao) {
    return DaLista({"Mensalista", "Diarista", "Horista", "Comissionado", "Horista especial"}, prOpcao);
}

std::string TPreencheCombosRH::GetDescNivelEstagio(int prOpcao) {
    return DaLista({"Fundamental", "Médio", "Formação profissional", "Superior", "Especial"}, prOpcao);
}

std::string TPreencheCombosRH::GetDescGrauInst(int prOpcao) {
    return DaLista({"01 - Analfabeto, inclusive o que, embora tenha recebido instrução, não se alfabetizou",
                    "02 - Até o 5º ano incompleto do ensino fundamental (antiga 4ª série) ou que se tenha "
                    "alfabetizado sem ter frequentado escola regular",
                    "03 - 5º ano completo do ensino fundamental",
                    "04 - Do 6º ao 9º ano do ensino fundamental incompleto (antiga 5ª a 8ª série)",
                    "05 - Ensino fundamental completo", "06 - Ensino médio incompleto", "07 - Ensino médio completo",
                    "08 - Educação superior incompleta", "09 - Educação superior completa",
                    "10 - Pós-graduação completa", "11 - Mestrado completo", "12 - Doutorado completo"},
                   prOpcao);
}

std::string TPreencheCombosRH::GetDescTipoAdmCol(TComponent *, int prOpcao) {
    return DaLista({"", "Admissão", "Transferência de empresa do mesmo grupo econômico",
                    "Transferência de empresa consorciada ou de consórcio",
                    "Transferência por motivo de sucessão, incorporação, cisão ou fusão",
                    "Transferência do empregado doméstico para outro representante", "Mudança de CPF"},
                   prOpcao);
}

std::string TPreencheCombosRH::GetDescTipoLocalAcidente(int prOpcao) {
    return DaLista({"", "Estabelecimento do empregador no Brasil", "Estabelecimento do empregador no exterior",
                    "Estabelecimento de terceiros onde o empregador presta serviços", "Via pública", "Área rural",
                    "Embarcação", "", "", "Outros"},
                   prOpcao);
}

std::string TPreencheCombosRH::GetDescTipoAcidente(int prOpcao) {
    return DaLista({"Típico", "Doença", "Trajeto"}, prOpcao);
}

std::string TPreencheCombosRH::GetDescTipoCAT(int prOpcao) {
    return DaLista({"Inicial", "Reabertura", "Comunicação de óbito"}, prOpcao);
}

} // namespace folha
