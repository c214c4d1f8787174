#include "platform/Referencia.h"

#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace folha {

int IncReferencia(int referencia, int months) {
    int index = (referencia / 100) * 12 + (referencia % 100 - 1) + months;
    int year = index / 12, month = index % 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    return year * 100 + month + 1;
}

TDateTime IncMonth(TDateTime date, int months) {
    int y, m, d;
    date.DecodeDate(y, m, d);
    int ref = IncReferencia(y * 100 + m, months);
    int ny = ref / 100, nm = ref % 100;
    int nd = std::min(d, DaysInMonth(ny, nm));
    return TDateTime::EncodeDate(ny, nm, nd) + (date.Days() - date.DateNumber());
}

bool ReferenciaValida(int referencia) {
    int m = referencia % 100;
    int y = referencia / 100;
    return m >= 1 && m <= 12 && y >= 1900 && y <= 9999;
}

TDateTime PrimeiroDiaMes(int referencia) {
    if (!ReferenciaValida(referencia))
        throw EConvertError("Referência inválida: " + std::to_string(referencia));
    return TDateTime::EncodeDate(referencia / 100, referencia % 100, 1);
}

TDateTime UltimoDiaMes(int referencia) {
    if (!ReferenciaValida(referencia))
        throw EConvertError("Referência inválida: " + std::to_string(referencia));
    int y = referencia / 100, m = referencia % 100;
    return TDateTime::EncodeDate(y, m, DaysInMonth(y, m));
}

int MesesEntre(int de, int ate) { return (ate / 100 * 12 + ate % 100) - (de / 100 * 12 + de % 100); }

std::string MesAnoTexto(int referencia) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%04d", referencia % 100, referencia / 100);
    return texto;
}

int AnoMesDia(TDateTime d) { return d.IsNull() ? 0 : d.Year() * 10000 + d.Month() * 100 + d.Day(); }

TDateTime DataDaChave(int chave) { return TDateTime::EncodeDate(chave / 10000, chave / 100 % 100, chave % 100); }

} // namespace folha
