// Included by the generated module code of every module: registers the
// integer typedef names under which signatures find the runtime's primitive
// converters.
#ifndef PRIMITIVEALIASES_H
#define PRIMITIVEALIASES_H

#include <QtGui/qrgb.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include <basewrapper.h>
#include <sbkconverter.h>

// Each typedef goes to the converter of the type it stands for on this
// platform: a converter of another width would read or write past the value
// (int_fast16_t is int on Windows but long on Linux). HRESULT exists only on
// Windows, where it is a long.
#ifdef _WIN32
static_assert(std::is_same_v<std::int_fast16_t, int> && std::is_same_v<std::int_fast32_t, int>
              && std::is_same_v<std::intmax_t, long long>
              && std::is_same_v<std::uint_fast32_t, unsigned int>,
              "the aliases assume the Windows widths of the integer typedefs");
#endif

// Registers the aliases in the byte order of their names. The Fast Infoset
// module leaves out HRESULT and QRgb (withHresultAndQRgb false).
inline void orvAddPrimitiveAliases(bool withHresultAndQRgb = true)
{
    // Runs first in the module's entry point, before any import has
    // initialised the runtime and its primitive converters.
    Shiboken::init();
    using Shiboken::Conversions::PrimitiveTypeConverter;
    const struct {
        const char *name;
        SbkConverter *converter;
    } aliases[] = {
        {"HRESULT", PrimitiveTypeConverter<long>()},
        {"QRgb", PrimitiveTypeConverter<QRgb>()},
        {"int_fast16_t", PrimitiveTypeConverter<std::int_fast16_t>()},
        {"int_fast32_t", PrimitiveTypeConverter<std::int_fast32_t>()},
        {"int_fast64_t", PrimitiveTypeConverter<std::int_fast64_t>()},
        {"int_fast8_t", PrimitiveTypeConverter<std::int_fast8_t>()},
        {"int_least16_t", PrimitiveTypeConverter<std::int_least16_t>()},
        {"int_least32_t", PrimitiveTypeConverter<std::int_least32_t>()},
        {"int_least64_t", PrimitiveTypeConverter<std::int_least64_t>()},
        {"int_least8_t", PrimitiveTypeConverter<std::int_least8_t>()},
        {"intmax_t", PrimitiveTypeConverter<std::intmax_t>()},
        {"qInternalCallback", PrimitiveTypeConverter<bool>()},
        {"uint_fast16_t", PrimitiveTypeConverter<std::uint_fast16_t>()},
        {"uint_fast32_t", PrimitiveTypeConverter<std::uint_fast32_t>()},
        {"uint_fast64_t", PrimitiveTypeConverter<std::uint_fast64_t>()},
        {"uint_fast8_t", PrimitiveTypeConverter<std::uint_fast8_t>()},
        {"uint_least16_t", PrimitiveTypeConverter<std::uint_least16_t>()},
        {"uint_least32_t", PrimitiveTypeConverter<std::uint_least32_t>()},
        {"uint_least64_t", PrimitiveTypeConverter<std::uint_least64_t>()},
        {"uint_least8_t", PrimitiveTypeConverter<std::uint_least8_t>()},
        {"uintmax_t", PrimitiveTypeConverter<std::uintmax_t>()},
    };
    for (const auto &alias : aliases) {
        if (!withHresultAndQRgb && (std::strcmp(alias.name, "HRESULT") == 0 || std::strcmp(alias.name, "QRgb") == 0))
            continue;
        // A type without a primitive converter has no alias rather than a null one.
        if (alias.converter != nullptr)
            Shiboken::Conversions::registerConverterAlias(alias.converter, alias.name);
    }
}

#endif // PRIMITIVEALIASES_H
