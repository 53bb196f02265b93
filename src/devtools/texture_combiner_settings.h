#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qlor {

class Texture;

/// Describes textures that an offline tool assembles from channels of other textures: each output channel is one
/// channel of a source, reshaped by its pre-scale, pre-offset, gamma, scale and offset. Only the description lives
/// here; the tool that reads it, and the order in which it applies those five, are its own. Made in the editor's
/// "QLOR/TextureCombinerSettings" menu (first in it), as a file named "TextureCombinerSettings" by default.
struct TextureCombinerSettings {
    enum class Encoding { PNG = 0, EXR = 1 };
    /// A single channel, or the colour channels together, or all four.
    enum class Channel { RGBA = -2, RGB = -1, R = 0, G = 1, B = 2, A = 3 };

    struct OutputChannel {
        Channel dstChannel = Channel::R;
        std::shared_ptr<Texture> srcTexture;
        Channel srcChannel = Channel::R;
        float gamma = 1;           ///< slider 0..5
        float scale = 1;           ///< slider -5..5
        float offset = 0;          ///< slider -5..5
        float preOffset = 0;       ///< slider -5..5
        float preScale = 1;        ///< slider -5..5
        bool initialized = false;  ///< the editor's own; not shown there
    };

    struct OutputTexture {
        std::string name;
        Encoding encoding = Encoding::PNG;
        int width = 4096;  ///< texels
        int height = 4096;
        std::vector<OutputChannel> outputChannels;
    };

    std::string outputPath;
    std::vector<OutputTexture> outputTextures;
};

}  // namespace qlor
